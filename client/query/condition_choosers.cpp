#include "client/query/condition_choosers.h"

#include "client/shell/chooser_names.h"
#include "client/shell/sql_text.h"
#include "client/shell/window_rows.h"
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
    return row.efname.section(u',', 0, 0) + u" like "_s + SqlText(u'%' + typedText + u'%');
}

// The column of the chosen row that fills the edit.
QString ChosenColumn(const ReadsetRow &row)
{
    if (IsSupplierName(row))
        return u"name"_s;
    if (row.etname == u"pvalue"_s)
        return u"pvalue"_s;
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
    if (row.xzname.contains(u"类别"_s))
        return {kClassChooser, {{u"ClassKind"_s, row.xzname}}};
    if (row.xzname == kWorkChooser)
        return {u"TFworkinfo"_s, {{u"WorkMode"_s, u"业务选择"_s}}};
    QList<QPair<QString, QString>> fields{{u"ChooseMode"_s, row.xzname}, {u"Caption"_s, row.xzname}};
    if (row.xzname == u"商品选择"_s)
        fields << qMakePair(u"SelectorUse"_s, u"查询选择"_s);
    QString filter = row.xzparam;
    if (row.efname != u"store.name"_s && !typedText.isEmpty())
        filter = TypedFilter(row, typedText);
    if (!filter.isEmpty())
        fields << qMakePair(u"Filter"_s, filter);
    return {kRecordChooser, fields};
}

std::optional<QString> ChosenText(const ReadsetRow &row, const QHash<QString, QString> &result)
{
    if (row.xzname == kWorkChooser)
        return result.value(u"ChosenName"_s);
    if (result.value(u"Selected"_s) != u"true"_s)
        return std::nullopt;
    if (row.xzname.contains(u"类别"_s))
        return result.value(u"ChosenPath"_s);
    const db::RowSet rows = RowsFromJson(result.value(u"ChosenRows"_s));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().text(ChosenColumn(row));
}

std::optional<QString> ChosenFilter(const ReadsetRow &row, const QHash<QString, QString> &result)
{
    const QString filter = result.value(u"Filter"_s);
    if (row.xzname.contains(u"类别"_s) || row.xzname == kWorkChooser || filter.isEmpty() ||
        result.value(u"Selected"_s) != u"true"_s)
        return std::nullopt;
    return filter;
}

void StoreChooserFilter(db::Connection &health, qint64 rowId, const QString &filter)
{
    health.execute(u"UPDATE readset SET xzparam = ? WHERE id = ?"_s, {filter, rowId});
}

} // namespace kalvo::client
