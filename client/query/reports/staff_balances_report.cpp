// 职员应收应付款统计: the server sums each staff member's journal rows per
// subject, a member's rows together; one pass nets a run of a member's rows
// into one readtemp row, receivables and payables being the increases less
// the decreases of "应收款" and "应付款".

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/reports/grouped_statement.h"
#include "client/query/reports/report_frame.h"
#include "client/query/reports/report_sections.h"

#include "client/query/query_context.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/core/readtemp.h"
#include "common/system_subjects.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

struct MemberBalances {
    QString number;
    QString name;
    long double receivable = 0;
    long double payable = 0;
};

// One entry per run of adjacent rows of one member, in the order received.
QList<MemberBalances> NetBalances(const db::RowSet &grouped)
{
    QList<MemberBalances> members;
    if (!FirstRowHoldsValue(grouped))
        return members;
    QString current;
    for (const db::Row row : grouped) {
        const QString id = row.text(u"id");
        if (members.isEmpty() || id != current)
            members.append({row.text(u"employeenumber"), row.text(u"employeename")});
        current = id;
        const long double change = static_cast<long double>(row.number(u"zjmoney")) - row.number(u"jsmoney");
        const QString subject = row.text(u"subjectname");
        if (subject == subject::kReceivable)
            members.last().receivable += change;
        else if (subject == subject::kPayable)
            members.last().payable += change;
    }
    return members;
}

} // namespace

void RunStaffBalancesReport(QueryContext &context, QueryView &view, const QString &)
{
    const QString &kind = view.state().QueryKind;
    const QString selectList = context.engine().SetupResultColumns(kind);
    const db::RowSet *grouped = ReadGroupedRows(
        context, view,
        u"select employee.id as id,employee.number as employeenumber,employee.name as employeename,"
        u"subject.name as subjectname,sum(subchange.zjmoney) as zjmoney,sum(subchange.jsmoney) as jsmoney"_s);
    if (!grouped)
        return;
    QList<QVariantList> rows;
    for (const MemberBalances &member : NetBalances(*grouped))
        rows.append({QVariant(), member.number, member.name, double(member.receivable), double(member.payable)});
    const db::TableDef layout =
        ScratchTable(kReadTemp, u"id:i employeenumber:t50 employeename:t50 ysmoney:f yfmoney:f"_s);
    FillGridFromReadTemp(context, view, layout, rows, selectList, FirstQueryText(context.health(), kind, kSortRows));
}

} // namespace kalvo::client
