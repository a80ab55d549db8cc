/*
 * Maps a condition row to the window that helps fill it, and maps that window's answer back to
 * edit text and a filter to keep. The row's `xzname` selects the class chooser, the work chooser
 * or, failing both, the record chooser. ChosenText and ChosenFilter repeat the tests of ChooserOf,
 * so a new chooser has to be added to all three, or its answer is read in the wrong form.
 * RunChooser joins the steps for one row: open, keep the filter, give the text.
 */
#include "client/query/condition_choosers.h"

#include "client/query/query_context.h"
#include "client/core/chooser_doors.h"
#include "client/core/sql_text.h"
#include "client/core/work_chooser_door.h"
#include "platform/db/connection.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kWorkChooser = u"单据类型选择"_s;
const QString kSupplierChooser = u"供货商选择"_s;

bool IsSupplierName(const ReadsetRow &row)
{
    return row.efname == u"goods.ghs"_s && row.xzname == kSupplierChooser;
}

// The chooser's filter narrowed to what the user typed.
QString TypedFilter(const ReadsetRow &row, const QString &typedText)
{
    if (IsSupplierName(row))
        return u"name like "_s + SqlText(u'%' + typedText + u'%');
    // `efname` may list several columns; only the first is searched. With "goods.name,goods.code"
    // and 镜 typed, the filter is goods.name like '%镜%'.
    return row.efname.section(u',', 0, 0) + u" like "_s + SqlText(u'%' + typedText + u'%');
}

// The column of the chosen row that fills the edit.
QString ChosenColumn(const ReadsetRow &row)
{
    if (IsSupplierName(row))
        return u"name"_s;
    if (row.etname == u"pvalue"_s)
        return u"pvalue"_s;
    // The result's fields carry no table prefix: "goods.name,goods.code" is cut to "goods.name",
    // then to "name".
    const QString first = row.efname.section(u',', 0, 0);
    return first.contains(u'.') ? first.section(u'.', 1) : first;
}

} // namespace

bool PicksDate(const ReadsetRow &row)
{
    return row.xzname == u"日期选择"_s;
}

ChooserCall ChooserOf(const ReadsetRow &row, const QString &typedText)
{
    const auto asChooserCall = [](const WindowCall &call) { return ChooserCall{call.window, call.fields}; };
    if (row.xzname.contains(u"类别"_s))
        return asChooserCall(ClassChooser::callOf({row.xzname}));
    if (row.xzname == kWorkChooser)
        return asChooserCall(WorkChooser::callOf({u"业务选择"_s}));
    RecordChooser::Args args{.chooseMode = row.xzname, .filter = row.xzparam, .caption = row.xzname};
    if (row.xzname == u"商品选择"_s)
        args.selectorUse = u"查询选择"_s;
    // Typed text replaces the stored `xzparam` filter instead of adding to it. A row on
    // "store.name" keeps the stored filter whatever was typed.
    if (row.efname != u"store.name"_s && !typedText.isEmpty())
        args.filter = TypedFilter(row, typedText);
    return asChooserCall(RecordChooser::callOf(args));
}

std::optional<QString> ChosenText(const ReadsetRow &row, const QHash<QString, QString> &result)
{
    if (row.xzname == kWorkChooser)
        return WorkChooser::resultOf(result).chosenName;
    if (row.xzname.contains(u"类别"_s)) {
        const ClassChooser::Result chosen = ClassChooser::resultOf(result);
        return chosen.selected ? std::optional(chosen.path) : std::nullopt;
    }
    const RecordChooser::Result chosen = RecordChooser::resultOf(result);
    // A confirmed choice without rows counts as no choice, which also keeps first() off an empty
    // list.
    if (!chosen.selected || chosen.rows.isEmpty())
        return std::nullopt;
    return chosen.rows.first().text(ChosenColumn(row));
}

std::optional<QString> ChosenFilter(const ReadsetRow &row, const QHash<QString, QString> &result)
{
    if (row.xzname.contains(u"类别"_s) || row.xzname == kWorkChooser)
        return std::nullopt;
    const RecordChooser::Result chosen = RecordChooser::resultOf(result);
    if (!chosen.selected || chosen.filter.isEmpty())
        return std::nullopt;
    return chosen.filter;
}

void StoreChooserFilter(db::Connection &health, qint64 rowId, const QString &filter)
{
    health.execute(u"UPDATE readset SET xzparam = ? WHERE id = ?"_s, {filter, rowId});
}

std::optional<QString> RunChooser(QueryContext &context, ReadsetRow &row, const ChooserCall &call)
{
    const QHash<QString, QString> result = context.OpenWindow(call.window, call.fields);
    // The filter goes both to the table and to the row in memory, so the next ChooserOf on this
    // row starts from it without a reload. An empty filter leaves the stored one alone.
    if (const std::optional<QString> filter = ChosenFilter(row, result)) {
        StoreChooserFilter(context.health(), row.id, *filter);
        row.xzparam = *filter;
    }
    return ChosenText(row, result);
}

} // namespace kalvo::client
