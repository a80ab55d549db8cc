#pragma once
// Reading and writing the settings rows of `systemset` (of "health" or of an
// account set). A row is found by its group `mkey` exactly and by its `name`
// without regard to case: the names are the programs' own, no two of one
// group differ only by case, and the counter rows are kept unique so by an
// index on (mkey, lower(name)).

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace kalvo::db {

class Connection;

// The condition that finds a settings row; it binds `mkey`, then `name`.
inline const QString kSettingsRowMatch = QStringLiteral("mkey = ? AND lower(name) = lower(?)");

// The value of the first row (in id order) with that group and name, or nullopt.
std::optional<QString> SettingValue(Connection &connection, const QString &mkey, const QString &name);
// A numeric setting of the configuration that holds a text that is not a
// number: text() names the setting and its value for the user and sends him
// to the configuration window to correct it.
class SettingNotANumber : public std::runtime_error
{
public:
    SettingNotANumber(const QString &name, const QString &value, bool whole);
    const QString &text() const { return text_; }

private:
    explicit SettingNotANumber(const QString &text);
    QString text_;
};

// The number a numeric setting named `name` holds in `value`: 0 when the value
// is empty (or blank); a value that is not a number (not a whole number)
// throws SettingNotANumber.
double SettingNumber(const QString &name, const QString &value);
qint64 SettingWholeNumber(const QString &name, const QString &value);
// The same for the row `mkey`/`name`; 0 when the row is missing.
double SettingNumber(Connection &connection, const QString &mkey, const QString &name);
qint64 SettingWholeNumber(Connection &connection, const QString &mkey, const QString &name);

// Whether that row exists and holds exactly "true".
bool SettingIsTrue(Connection &connection, const QString &mkey, const QString &name);
// The names of the rows of a group, in id order.
QStringList SettingNames(Connection &connection, const QString &mkey);

// Sets `f_value` of the row `mkey`/`name`, appending the row with the next id
// of `systemset` when it is missing.
void PutSettingsRow(Connection &connection, const QString &mkey, const QString &name, const QString &value);

} // namespace kalvo::db
