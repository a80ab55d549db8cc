// Every shipped query definition runs: the text the common run builds of it
// with every edit empty and every check box and radio button in its stored
// state (a custom definition with no condition typed, a by-class definition
// for the first top class of its tree), on an empty account set and on books
// with one audited document of each family, on each engine; and the server
// lets a client send it (it names only what a client's statement may).

#include "client/query/common_query_text.h"
#include "client/query/query_kinds.h"
#include "client/query/query_lookups.h"
#include "client/query/readset_rows.h"
#include "common/wire_lists.h"
#include "server/accountset/account_set_template.h"
#include "server/session/statement_names.h"
#include "tests/server/posting/posting_fixture.h"
#include "tests/server/shipped_health.h"
#include "tests/support/test_databases.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace query_definitions_run_test {

using namespace kalvo;
using namespace Qt::StringLiterals;
using client::ReadsetRow;

// One definition as a run reads it.
struct StoredDefinition {
    QString rname;
    QString kind; // whose own rules of the run apply
    QList<ReadsetRow> results;
    QList<ReadsetRow> conditions; // in stored order
    QString tables;
    QString group;
    QString order;
    QString classColumn; // by class: the class column of its tree; empty otherwise
};

// The run's look-ups find nothing: no edit holds a key, and the operator is 超级用户.
class NoLookups : public client::QueryLookups
{
public:
    std::optional<QVariant> lookUp(const QString &, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    client::OperatorLimits operatorLimits(const QString &) override { return {}; }
};

// The stored state of a condition control: edits empty (库存盘点 needs its
// store, the books' main store), boxes as last checked.
std::optional<QString> StoredValue(const StoredDefinition &definition, int tag)
{
    for (const ReadsetRow &row : definition.conditions) {
        if (row.ord != tag || !row.qstring.isEmpty())
            continue;
        if (row.wobject != u"edit"_s)
            return row.etname == u"true"_s ? u"true"_s : u"false"_s;
        return row.efname == u"store.name"_s && definition.kind == u"库存盘点"_s ? u"总店"_s : QString();
    }
    return std::nullopt;
}

// The text the common run sends for `definition` with its controls in their
// stored state; `classPath` is the class of a by-class definition.
QString RunText(const StoredDefinition &definition, const QString &classPath)
{
    QStringList select;
    for (const ReadsetRow &row : definition.results)
        if (!row.computed())
            select << row.efname;
    client::CommonQueryInput input;
    input.kind = definition.kind;
    input.byClass = !definition.classColumn.isEmpty();
    input.selectList = select.join(u',');
    input.tables = {definition.tables};
    input.conditions = definition.conditions;
    input.conditionValue = [&definition](int tag) { return StoredValue(definition, tag); };
    input.workDate = test::kBusinessDate;
    input.operatorName = u"超级用户"_s;
    input.grouping = definition.group;
    input.ordering = definition.order;
    NoLookups lookups;
    const client::CommonQueryText built = client::BuildCommonQueryText(input, lookups);
    if (built.refusal) {
        ADD_FAILURE() << definition.rname.toStdString() << ": " << built.refusal->message.toStdString();
        return {};
    }
    return input.byClass ? client::ClassQueryText(definition.kind, built.currentSql, classPath, true) : built.text;
}

QList<ReadsetRow> StoredRows(const QString &rname, const QString &setname)
{
    QList<ReadsetRow> rows;
    for (const db::Row &row : test::ShippedHealth().query(
             "SELECT * FROM readset WHERE rname = ? AND setname = ? AND ifr = 'true' ORDER BY id", {rname, setname}))
        rows << ReadsetRow::FromRow(row);
    return rows;
}

QString Tables(const QString &rname)
{
    QStringList tables;
    for (const db::Row &row : test::ShippedHealth().query(
             "SELECT etname FROM readset WHERE rname = ? AND setname = ? ORDER BY id", {rname, client::kTableRows}))
        tables << row.text(u"etname");
    return tables.join(u',');
}

// The detail kinds that run only with the condition a drill-down hands them:
// the ledger details (run so by tests/client/query/drill) and 进货渠道查询,
// whose caller's condition joins the partners it shows.
bool RunsWithItsCallersCondition(const QString &rname)
{
    return rname.endsWith(u"明细查询"_s) || rname == u"进货渠道查询"_s;
}

// Every definition with result columns and tables, but those read from the
// client's scratch table, those of the kinds computed in code, whose
// sections build their own statements, and the detail kinds that run with
// their caller's condition. A by-class definition takes its kind's tables and
// conditions.
QList<StoredDefinition> ShippedDefinitions()
{
    db::Connection &health = test::ShippedHealth();
    QList<StoredDefinition> definitions;
    for (const db::Row &row :
         health.query("SELECT DISTINCT rname FROM readset WHERE setname = ? ORDER BY rname", {client::kResultRows})) {
        StoredDefinition d;
        d.rname = row.text(u"rname");
        const bool byClass = d.rname.endsWith(u"按类查询"_s) && Tables(d.rname).isEmpty();
        d.kind = byClass ? d.rname.chopped(4) + u"查询"_s : d.rname;
        d.tables = Tables(d.kind);
        if (d.tables.isEmpty() || d.tables.contains(u"readtemp"_s) || client::QueryKindNamed(d.kind).computed ||
            RunsWithItsCallersCondition(d.rname))
            continue;
        d.results = client::ShownReadsetRows(health, d.rname, client::kResultRows);
        d.conditions = StoredRows(d.kind, client::kConditionRows);
        if (byClass) {
            d.classColumn = d.kind == u"客户销售查询"_s ? u"customer.class"_s : u"goods.class"_s;
        } else {
            d.group = client::FirstQueryText(health, d.rname, client::kGroupRows);
            d.order = client::FirstQueryText(health, d.rname, client::kSortRows);
        }
        definitions << d;
    }
    return definitions;
}

// The path of the first top class of a tree of the account set.
QString FirstTopClass(db::Connection &books, const QString &tree)
{
    const db::RowSet rows = books.query("SELECT f_value FROM t_blob WHERE f_name = ?", {tree});
    const QString text = rows.isEmpty() ? QString() : rows.first().text(u"f_value");
    return u'/' + text.section(u'\n', 0, 0).trimmed();
}

// Runs every definition on `books`; answers the number of rows of each.
QMap<QString, qsizetype> RunEveryDefinition(db::Connection &books)
{
    const QString goodsClass = FirstTopClass(books, u"商品类别"_s);
    const QString partnerClass = FirstTopClass(books, u"客商类别"_s);
    QMap<QString, qsizetype> rows;
    for (const StoredDefinition &d : ShippedDefinitions()) {
        const QString sql = RunText(d, d.classColumn.startsWith(u"customer"_s) ? partnerClass : goodsClass);
        EXPECT_EQ(server::UnallowedName(sql, books.engine()), QString()) << d.rname.toStdString() << "\n"
                                                                         << sql.toStdString();
        try {
            rows[d.rname] = books.query(sql).size();
        } catch (const std::exception &error) {
            ADD_FAILURE() << d.rname.toStdString() << ": " << error.what() << "\n" << sql.toStdString();
        }
    }
    return rows;
}

// Books with one audited document of each family, written by `writecheckinfo`
// and audited by `shcheck` as the client does.
class QueryBooks : public test::PostingFixture
{
public:
    explicit QueryBooks(db::Engine engine) : PostingFixture(engine)
    {
        employee = insert(u"employee"_s, {{"number", u"E01"_s}, {"name", u"李营业"_s}});
        const qint64 office = addSubject(u"办公费"_s, u"/费用成本类/费用合计/办公费"_s);
        db().execute("UPDATE storegoods SET ifcheck = ' '");
        db().execute("UPDATE goods SET number = 'G' || id, unit = '副', downlimit = 100, uplimit = 1");
        db().execute("UPDATE customer SET number = 'C' || id, business = '教师', whycome = '路过'");
        insert(u"pay"_s, {{"nf", u"2026"_s},
                          {"yf", u"12"_s},
                          {"employeeid", employee},
                          {"department", u"门店"_s},
                          {"ABCYF1", 3000},
                          {"yfmoney", 3000},
                          {"ykmoney", 0},
                          {"sfmoney", 3000}});
        const auto goods = [](qint64 id, double number, double price) {
            return FieldValueList{{u"goodsid"_s, QString::number(id)},
                                  {u"number"_s, QString::number(number)},
                                  {u"price"_s, QString::number(price)},
                                  {u"zk"_s, u"1"_s},
                                  {u"je"_s, QString::number(number * price)}};
        };
        const auto money = [](qint64 subject, double amount) {
            return FieldValueList{{u"subjectid"_s, QString::number(subject)}, {u"je"_s, QString::number(amount)}};
        };
        const QString main = QString::number(mainStore), cashId = QString::number(cash);
        audit(u"进货单"_s,
              {{u"jhstoreid"_s, main},
               {u"customerid"_s, QString::number(supplier)},
               {u"subjectid"_s, cashId},
               {u"cjmoney"_s, u"20"_s},
               {u"sfmoney"_s, u"20"_s}},
              {goods(frames, 2, 10)});
        audit(u"零售单"_s,
              {{u"chstoreid"_s, main},
               {u"customerid"_s, QString::number(retailCustomer)},
               {u"subjectid"_s, cashId},
               {u"cjmoney"_s, u"30"_s},
               {u"sfmoney"_s, u"30"_s},
               {u"lpjgd"_s, u"31"_s}},
              {goods(lenses, 1, 30)});
        const qint64 wholesale = audit(u"批发单"_s,
                                       {{u"chstoreid"_s, main},
                                        {u"customerid"_s, QString::number(wholesaleCustomer)},
                                        {u"subjectid"_s, cashId},
                                        {u"cjmoney"_s, u"40"_s},
                                        {u"sfmoney"_s, u"0"_s}},
                                       {goods(frames, 1, 40)});
        audit(u"同价调拨单"_s, {{u"chstoreid"_s, main}, {u"jhstoreid"_s, QString::number(branchStore)}},
              {goods(frames, 1, 0)});
        audit(u"借出单"_s, {{u"chstoreid"_s, main}, {u"customerid"_s, QString::number(retailCustomer)}},
              {goods(lenses, 1, 0)});
        audit(u"收款单"_s,
              {{u"customerid"_s, QString::number(wholesaleCustomer)}, {u"ysdjid"_s, QString::number(wholesale)}},
              {money(cash, 10)});
        audit(u"现金费用单"_s, {}, {money(office, 5)});
    }

    qint64 employee = 0;

private:
    // Stores a document of `kind` through its entry and audits it.
    qint64 audit(const QString &kind, FieldValueList header, const DetailLineList &lines)
    {
        header.set(u"djtype"_s, kind);
        header.set(u"rq"_s, test::kBusinessDate);
        header.set(u"agentid"_s, QString::number(employee));
        header.set(u"ifcheck"_s, u"false"_s);
        const QString id = client().call(u"writecheckinfo"_s, {kind + u"录入"_s, u"添加"_s, u"0"_s, header.toWire(),
                                                               WriteDetailLineList(lines), u"false"_s, u"false"_s});
        EXPECT_GT(id.toLongLong(), 0) << kind.toStdString() << ": " << id.toStdString();
        EXPECT_EQ(post(kind, id.toLongLong()), u"true"_s) << kind.toStdString();
        return id.toLongLong();
    }
};

class QueryDefinitionsRun : public testing::TestWithParam<db::Engine>
{};

TEST_P(QueryDefinitionsRun, OnAnEmptyAccountSet)
{
    KALVO_REQUIRE_ENGINE(GetParam());
    test::ScratchDatabase scratch(GetParam());
    auto books = scratch.connect();
    server::FillNewAccountSet(*books);
    EXPECT_EQ(RunEveryDefinition(*books).size(), 131);
}

// The kinds whose rows the documents of the books must reach.
TEST_P(QueryDefinitionsRun, OnBooksWithOneAuditedDocumentPerFamily)
{
    KALVO_REQUIRE_ENGINE(GetParam());
    QueryBooks books(GetParam());
    const QMap<QString, qsizetype> rows = RunEveryDefinition(books.db());
    const QStringList reached{
        u"库存查询"_s,         u"库存按类查询"_s,      u"库存自定义查询"_s,     u"库存盘点"_s,
        u"库存下限报警"_s,     u"库存上限报警"_s,      u"全部仓库上下限设置"_s, u"商品价格查询"_s,
        u"应收应付查询"_s,     u"应收单据查询"_s,      u"往来客商查询"_s,       u"客户回款统计"_s,
        u"客户职业统计"_s,     u"客户来店原因统计"_s,  u"消费群查询"_s,         u"职员回款统计"_s,
        u"职员工资查询"_s,     u"部门工资查询"_s,      u"职员提成查询"_s,       u"职员验光次数查询"_s,
        u"职员制镜数量查询"_s, u"现金银行查询"_s,      u"现金银行回款统计"_s,   u"费用支出查询"_s,
        u"经营历程查询"_s,     u"经营历程自定义查询"_s};
    for (const QString &kind : reached)
        EXPECT_GT(rows.value(kind), 0) << kind.toStdString();
    EXPECT_EQ(rows.value(u"业务草稿查询"_s), 0) << "every document was audited";
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryDefinitionsRun, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// The alarms' result columns are the run's own select list, in its order.
TEST(QueryDefinitions, AlarmColumnsFollowTheRunsSelectList)
{
    for (const QString &kind : {u"库存上限报警"_s, u"库存下限报警"_s}) {
        StoredDefinition d;
        d.kind = d.rname = kind;
        d.tables = Tables(kind);
        d.results = client::ShownReadsetRows(test::ShippedHealth(), kind, client::kResultRows);
        const QString text = RunText(d, {});
        QStringList select;
        for (const ReadsetRow &row : d.results)
            select << row.efname;
        const QString selected = u"select "_s + select.join(u',');
        EXPECT_TRUE(text.startsWith(selected) && text.at(selected.size()).isSpace()) << text.toStdString();
        EXPECT_TRUE(client::FirstQueryText(test::ShippedHealth(), kind, client::kGroupRows).isEmpty());
        EXPECT_TRUE(client::FirstQueryText(test::ShippedHealth(), kind, client::kSortRows).isEmpty());
    }
}

} // namespace query_definitions_run_test
