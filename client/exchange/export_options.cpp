/*
 * Turns the check states of an export window into the server's argument and into settings rows,
 * and judges the staged package. Nothing here keeps state: stored values and counters come in
 * through the lookup the caller passes, and rows to store go back as name and value pairs.
 * MarkerValues takes the counters as the lookup gives them at that moment, so a caller that must
 * leave out rows saved later passes counters read beforehand.
 */
#include "client/exchange/export_options.h"

#include "common/wire_lists.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvo::client {

// A control missing from `checks` is sent as "false" and a missing edit as an empty text, so the
// number and order of the items depend on the form alone.
QString ExportArgument(const ExportForm &form, const ExportChecks &checks)
{
    NameValueList items;
    for (const QString &control : form.argumentControls)
        items.append(control, checks.on(control) ? u"true"_s : u"false"_s);
    for (const auto &[key, edit] : form.argumentEdits)
        items.append(key, checks.texts.value(edit));
    return (form.leadingPipe ? u"|"_s : QString()) + items.toWire();
}

QStringList RestoredControls(const QList<OptionRow> &rows, const SettingLookup &stored)
{
    QStringList controls;
    for (const OptionRow &row : rows) {
        const std::optional<QString> value = stored(row.name);
        if (!value)
            continue;
        // The search goes on after a match, so a value listed with two controls checks both.
        for (const auto &[choice, control] : row.choices)
            if (*value == choice)
                controls << control;
    }
    return controls;
}

QList<QPair<QString, QString>> OptionRowValues(const QList<OptionRow> &rows, const ExportChecks &checks)
{
    QList<QPair<QString, QString>> values;
    for (const OptionRow &row : rows) {
        // Starting at "false" lets an unchecked box overwrite an earlier "true". A radio group
        // with no button checked stores an empty text.
        QString value = row.checkBox ? u"false"_s : QString();
        for (const auto &[choice, control] : row.choices)
            if (checks.on(control))
                value = choice;
        values.append({row.name, value});
    }
    return values;
}

QList<QPair<QString, QString>> MarkerValues(const QList<ExportMarker> &markers, const ExportChecks &checks,
                                            const SettingLookup &counter)
{
    QList<QPair<QString, QString>> values;
    for (const ExportMarker &marker : markers) {
        if (!marker.applies(checks))
            continue;
        if (const std::optional<QString> last = counter(marker.table))
            values.append({marker.name, *last});
    }
    return values;
}

bool PackageWritten(const QString &folder, const QString &file, const QDateTime &since)
{
    const QFileInfo package(QDir(folder).filePath(file));
    // With `since` at 10:00:05.700 the limit is 10:00:05.000, so a package stamped 10:00:05 passes
    // and one stamped 10:00:04 does not.
    const QDateTime wholeSecond = QDateTime::fromSecsSinceEpoch(since.toSecsSinceEpoch());
    return package.isFile() && !package.isSymLink() && package.lastModified() >= wholeSecond;
}

} // namespace kalvo::client
