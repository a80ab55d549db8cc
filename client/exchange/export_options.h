#pragma once
// What an export window sends and keeps, without its widgets: the check
// states of its controls as a plain value, the option rows that restore and
// store them, the argument of its server method, the markers that a
// successful export advances and the check that the server staged its
// package. Each window describes itself in one table (`ExportForm`).

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>

namespace kalvo::client {

// The check states (by objectName) and the date texts ("Edit1" …) of a window.
struct ExportChecks {
    QHash<QString, bool> checked;
    QHash<QString, QString> texts;

    bool on(const QString &control) const { return checked.value(control); }
};

// A settings row of the options: its stored values and the control each
// checks. A check box's row has the one value "true" and stores "true" or
// "false"; a radio group's row stores the value of its checked button.
struct OptionRow {
    QString name;
    QList<QPair<QString, QString>> choices; // stored value → control
    bool checkBox = false;
};

// A marker row advanced after a successful export to the counter of `table`,
// when `applies` holds for the options exported.
struct ExportMarker {
    QString name;
    QString table;
    std::function<bool(const ExportChecks &)> applies;
};

struct ExportForm {
    QString window;
    QString caption;
    QSize size;
    QString mkey;
    QString method;
    bool leadingPipe = false;                     // the argument begins with an empty item
    QStringList argumentControls;                 // "=true"/"=false" items, in order
    QList<QPair<QString, QString>> argumentEdits; // item key → edit
    QList<OptionRow> rows;                        // in the order they are written on close
    QList<ExportMarker> markers;
    QString packageFile;        // the file the server always stages
    QString packingCaption;     // of the progress window while packing
    bool deletesStaged = false; // after a successful export
};

const ExportForm &FdtozbForm();
const ExportForm &DcalldataForm();

// The argument of the form's server method for `checks`.
QString ExportArgument(const ExportForm &form, const ExportChecks &checks);

using SettingLookup = std::function<std::optional<QString>(const QString &name)>;

// The controls the stored rows check, in row order; a missing row or an
// unknown value checks nothing.
QStringList RestoredControls(const QList<OptionRow> &rows, const SettingLookup &stored);

// The option rows to store for `checks`, name → value in the form's order.
QList<QPair<QString, QString>> OptionRowValues(const QList<OptionRow> &rows, const ExportChecks &checks);

// The markers to advance for `checks`, name → the counter of its table;
// a marker whose counter is missing is left out.
QList<QPair<QString, QString>> MarkerValues(const QList<ExportMarker> &markers, const ExportChecks &checks,
                                            const SettingLookup &counter);

// Whether `folder` holds `file` written at or after `since` (taken to the
// whole second, as coarse file systems stamp).
bool PackageWritten(const QString &folder, const QString &file, const QDateTime &since);

} // namespace kalvo::client
