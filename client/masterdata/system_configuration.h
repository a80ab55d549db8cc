#pragma once
// The account set's configuration as the configuration window shows it: the
// `systemset` rows read into the values of the window's controls, and those
// values written as the list the server's `xtpz` stores. Each control is
// named by its key in the list ("Edit1" for "edit1", "SpinEdit1",
// "CheckBox1", "RadioButton1"), letters compared without regard to case.
// Values are texts: boxes as typed, spin boxes as decimal digits, check boxes
// and the first discount basis "true" or "false".

#include "common/wire_lists.h"
#include "platform/db/row_set.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::client {

// One row of the member-level grid: the least points of the level and its rate.
struct MemberLevel {
    QString points;
    QString rate;
    bool operator==(const MemberLevel &) const = default;
};

inline constexpr int kMemberLevelRows = 29;
// The titles of the level grid's points and rate columns.
inline const QString kLevelPointsTitle = QStringLiteral("客户消费积分大于等于");
inline const QString kLevelRateTitle = QStringLiteral("折扣率(0.00)");

class ConfigurationValues
{
public:
    QString value(const QString &control) const { return values_.value(control.toLower()); }
    void set(const QString &control, const QString &value) { values_.insert(control.toLower(), value); }

    QList<MemberLevel> levels; // grid rows 1, 2 … in order

private:
    QHash<QString, QString> values_;
};

// The names of the controls that show a setting, in the list's order.
QStringList ConfigurationControls();

// The controls' values from the `systemset` rows (in id order): a missing row
// shows an empty box, "0" points and current numbers, a clear check box and
// the first discount basis; a number that is not whole reads as 0. The
// discount rows other than its three settings fill the level grid in order.
ConfigurationValues ReadConfiguration(const db::RowSet &rows);

// What keeps the values from being saved, as the window tells it, or "": the
// points per purchase must be a number, and a level row with its points
// filled needs a number in both cells (a row without points is no level).
QString ConfigurationRefusal(const ConfigurationValues &values);

// The list for `xtpz`: every setting in the server's expected order, then the
// level rows whose points and rate are both numbers, numbered 1, 2 … as they
// come; other rows are skipped.
NameValueList ConfigurationList(const ConfigurationValues &values);

} // namespace kalvo::client
