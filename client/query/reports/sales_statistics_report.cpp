// 职员销售统计 and 客户销售统计: the server sums each person's document lines
// per document kind; each grouped row becomes one readtemp row with its
// amounts in the column of its kind, and the kind's result columns add a
// person's rows up in the scratch database.

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/reports/grouped_statement.h"
#include "client/query/reports/report_frame.h"
#include "client/query/reports/report_sections.h"

#include "client/query/query_context.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/core/readtemp.h"
#include "common/document_kinds.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The person's table, whose number and name readtemp keeps as <table>number
// and <table>name.
QString PersonTable(const QString &kind)
{
    return QueryKindNamed(kind).personTable;
}

// xssr, xsml, qtsr, fyhj of one grouped row by its document kind; all
// empty for a kind the report does not sort.
QVariantList Amounts(const QString &djtype, double je, double ml)
{
    switch (KindNamed(djtype).profit) {
    case ProfitLine::Sales: return {je, ml, 0.0, 0.0};
    case ProfitLine::OtherIncome: return {0.0, 0.0, je, 0.0};
    case ProfitLine::Expense: return {0.0, 0.0, 0.0, je};
    case ProfitLine::None: break;
    }
    return {QVariant(), QVariant(), QVariant(), QVariant()};
}

QList<QVariantList> LocalRows(const db::RowSet &grouped, const QString &table)
{
    QList<QVariantList> rows;
    if (!FirstRowHoldsValue(grouped))
        return rows;
    for (const db::Row row : grouped) {
        QVariantList local{row.value(u"id"), row.text(table + u"number"_s), row.text(table + u"name"_s)};
        local << Amounts(row.text(u"djtype"), row.number(u"je"), row.number(u"ml"));
        rows << local;
    }
    return rows;
}

} // namespace

void RunSalesStatisticsReport(QueryContext &context, QueryView &view, const QString &)
{
    const QString &kind = view.state().QueryKind;
    const QString table = PersonTable(kind);
    const QString selectList = context.engine().SetupResultColumns(kind);
    const db::RowSet *grouped =
        ReadGroupedRows(context, view,
                        u"select %1.id as id,%1.number as %1number,%1.name as %1name,maincheck.djtype as djtype,"
                        u"sum(detailcheck.je) as je,sum(detailcheck.ml) as ml"_s.arg(table));
    if (!grouped)
        return;
    const db::TableDef layout =
        ScratchTable(kReadTemp, u"id:i %1number:t50 %1name:t50 xssr:f xsml:f qtsr:f fyhj:f"_s.arg(table));
    QString tail = u"group by id,%1number,%1name"_s.arg(table);
    if (const QString ordering = FirstQueryText(context.health(), kind, kSortRows); !ordering.isEmpty())
        tail += u' ' + ordering;
    FillGridFromReadTemp(context, view, layout, LocalRows(*grouped, table), selectList, tail);
}

} // namespace kalvo::client
