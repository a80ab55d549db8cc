// Each write that the windows make through the providers, tried by an
// operator holding the right of the window that makes it, by one holding
// every other right, and (where the row belongs to a store or is a sales
// bill) by one holding every right but limited to another store or kind of
// sale: done, refused, refused, the refused ones leaving the books as they
// were. And the tables kept for a right: read with it, not without it.

#include "common/wire_lists.h"
#include "platform/db/guard.h"
#include "platform/remote/remote_error.h"
#include "tests/support/server_method_test.h"

namespace provider_rights_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::RemoteError;

// Every right that a case below needs.
const QStringList kCaseRights = {
    u"物价管理权限"_s,   u"商品录入权限"_s,   u"库存上下限设置权限"_s,  u"库存盘点权限"_s,
    u"应收应付查询权限"_s, u"销售单录入权限"_s,  u"进货订货收货权限"_s,    u"期初借出商品录入权限"_s,
    u"工资管理权限"_s,   u"类别树管理权限"_s, u"导出数据给分店"_s,      u"短信管理权限"_s,
};

// The operator rights window's list of `rights`.
QString RightsList(const QStringList &rights)
{
    NameValueList list;
    for (const QString &right : rights)
        list.append(right, u"true"_s);
    return list.toWire();
}

QStringList Without(const QStringList &rights)
{
    QStringList rest;
    for (const QString &right : kCaseRights)
        if (!rights.contains(right))
            rest << right;
    return rest;
}

enum class Scope { None, Store, Sale };

struct WriteCase {
    QString what;
    QStringList rights; // any of them allows the write; empty: every operator
    Scope scope;
    QString table;      // whose content a refusal leaves as it was
    QString sql;        // "%1": the fixture row's id
    // In place of `sql`, a change that the window saves through the apply
    // (an update's key is the fixture row's id; an insert names its own).
    std::optional<remote::ApplyChange> saved = std::nullopt;
};

remote::ApplyChange Insert(const QList<QPair<QString, QVariant>> &values)
{
    return {remote::ApplyChange::Insert, {}, values};
}

remote::ApplyChange Update(const QList<QPair<QString, QVariant>> &values)
{
    return {remote::ApplyChange::Update, {}, values};
}

class ProviderRightsTest : public test::ServerMethodTest
{
protected:
    void SetUp() override
    {
        ServerMethodTest::SetUp();
        if (IsSkipped())
            return;
        home_ = AddRow("store", {{"name", "一号店"}});
        const qint64 other = AddRow("store", {{"name", "二号店"}});
        goods_ = AddRow("goods", {{"number", "G1"}, {"name", "镜架"}, {"jhprice", 10}});
        stock_ = AddRow("storegoods", {{"storeid", other}, {"goodsid", goods_}, {"kcnumber", 5}});
        customer_ = AddRow("customer", {{"name", "客户甲"}, {"ysuplimit", 5000}});
        wholesale_ = AddRow("maincheck", {{"djtype", "批发单"}, {"ifcheck", "false"}});
        order_ = AddRow("maincheck", {{"djtype", "进货订单"}, {"ifcheck", "false"}});
        lending_ = AddRow("goodsinout", {{"customerid", customer_}, {"goodsid", goods_}});
        pay_ = AddRow("pay", {{"yfmoney", 3000}});
        pick_ = AddRow("systemparam", {{"mkey", "民族"}, {"pname", "汉族"}});
        smsText_ = AddRow("systemset", {{"mkey", "短信管理"}, {"name", "一般短信"}, {"f_value", "春节快乐"}});
        AddRow("systemset", {{"mkey", "短信管理"}, {"name", "用户名"}, {"f_value", "shop"}});
    }

    // An operator with `rights`, limited to "store|sell", logged in after his scope is set.
    std::unique_ptr<remote::Client> Clerk(const QString &name, const QStringList &rights, const QString &store = {},
                                          const QString &sell = {})
    {
        Operator(name, RightsList(rights));
        EXPECT_EQ(Call(u"writeuserinfo"_s, {u"权限范围"_s, WritePipeList({QString::number(OperatorId(name)), store,
                                                                          sell})}),
                  u"true"_s);
        return server_->logIn(name, u"pw"_s);
    }

    // The row of a case's table: its id.
    qint64 RowOf(const WriteCase &c) const
    {
        const QHash<QString, qint64> rows = {{u"goods"_s, goods_},     {u"storegoods"_s, stock_},
                                             {u"customer"_s, customer_}, {u"goodsinout"_s, lending_},
                                             {u"pay"_s, pay_},         {u"systemparam"_s, pick_},
                                             {u"systemset"_s, smsText_}};
        if (c.table == u"maincheck")
            return c.sql.contains(u"ifcheck") ? order_ : wholesale_;
        return rows.value(c.table);
    }

    // Runs the case as `who`; answers whether it ran. A refusal carries the
    // server-only text and leaves the table as it was.
    bool Runs(remote::Client &who, const WriteCase &c)
    {
        const QString sql = c.sql.arg(RowOf(c));
        const QString before = Content(c.table);
        try {
            if (c.saved)
                who.apply(1, {c.table, u"id"_s, {Keyed(*c.saved, RowOf(c))}});
            else
                who.execute(1, sql);
            return true;
        } catch (const RemoteError &e) {
            EXPECT_EQ(e.message(), db::kServerOnlyRefusal) << sql.toStdString();
            EXPECT_EQ(Content(c.table), before) << sql.toStdString();
            return false;
        }
    }

    static remote::ApplyChange Keyed(remote::ApplyChange change, qint64 row)
    {
        if (change.kind != remote::ApplyChange::Insert)
            change.key = row;
        return change;
    }

    // Whether `who` reads the query's rows, and how many; nullopt when refused.
    std::optional<qsizetype> Reads(remote::Client &who, const QString &sql)
    {
        try {
            return who.open(1, sql).size();
        } catch (const RemoteError &e) {
            EXPECT_EQ(e.message(), u"没有读取这些数据的权限。"_s) << sql.toStdString();
            return std::nullopt;
        }
    }

    qint64 home_ = 0, goods_ = 0, stock_ = 0, customer_ = 0, wholesale_ = 0, order_ = 0, lending_ = 0, pay_ = 0,
           pick_ = 0, smsText_ = 0;
};

TEST_P(ProviderRightsTest, EachWriteIsDoneForItsWindowsRightAndScopeOnly)
{
    const QList<WriteCase> cases = {
        {u"prices"_s, {u"物价管理权限"_s}, Scope::None, u"goods"_s,
         u"update goods set lsprice=0.01, price2=0.01 where id=%1"_s},
        {u"last purchase price"_s, {u"物价管理权限"_s}, Scope::None, u"goods"_s,
         u"update goods set jhprice=1000000 where id=%1"_s},
        {u"goods number"_s, {u"商品录入权限"_s}, Scope::None, u"goods"_s, u"update goods set number='G9' where id=%1"_s},
        {u"loyalty rate"_s, {u"商品录入权限"_s}, Scope::None, u"goods"_s, u"update goods set jfl=2 where id=%1"_s},
        {u"goods limits"_s, {u"库存上下限设置权限"_s}, Scope::None, u"goods"_s,
         u"update goods set uplimit=9, downlimit=1 where id=%1"_s},
        {u"store limits"_s, {u"库存上下限设置权限"_s}, Scope::Store, u"storegoods"_s,
         u"update storegoods set uplimit=9, downlimit=1 where id=%1"_s},
        {u"counted quantity"_s, {u"库存盘点权限"_s}, Scope::Store, u"storegoods"_s,
         u"update storegoods set reallynumber=100000, ifcheck='√' where id=%1"_s},
        {u"credit limit"_s, {u"应收应付查询权限"_s}, Scope::None, u"customer"_s,
         u"update customer set ysuplimit=0, ystime='2026-12-31' where id=%1"_s},
        // Any document entry right: the summary of a draft of the kind he enters.
        {u"draft summary"_s, {u"销售单录入权限"_s, u"进货订货收货权限"_s}, Scope::Sale, u"maincheck"_s,
         u"update maincheck set zy='改', agentid=3 where id=%1"_s},
        {u"order executed"_s, {u"进货订货收货权限"_s}, Scope::None, u"maincheck"_s,
         u"update maincheck set ifcheck='true' where id=%1"_s},
        {u"opening lending row"_s, {u"期初借出商品录入权限"_s}, Scope::None, u"goodsinout"_s,
         u"delete from goodsinout where id=%1"_s},
        {u"pay row"_s, {u"工资管理权限"_s}, Scope::None, u"pay"_s, u"delete from pay where id=%1"_s},
        {u"pick list entry"_s, {u"商品录入权限"_s, u"类别树管理权限"_s}, Scope::None, u"systemparam"_s,
         u"update systemparam set pvalue='x' where id=%1"_s},
        {u"pick list delete"_s, {u"商品录入权限"_s, u"类别树管理权限"_s}, Scope::None, u"systemparam"_s,
         u"delete from systemparam where id=%1"_s},
        {u"category tree"_s, {u"类别树管理权限"_s}, Scope::None, u"t_blob"_s,
         u"update t_blob set f_value='' where f_name='商品类别' and %1=%1"_s},
        // The settings windows save through the apply.
        {u"exchange settings"_s, {u"导出数据给分店"_s}, Scope::None, u"systemset"_s, {},
         Insert({{u"id"_s, 91001}, {u"mkey"_s, u"导出公司数据"_s}, {u"name"_s, u"目录"_s}, {u"f_value"_s, u"/tmp"_s}})},
        {u"SMS text"_s, {u"短信管理权限"_s}, Scope::None, u"systemset"_s, {}, Update({{u"f_value"_s, u"新年快乐"_s}})},
        {u"date range"_s, {}, Scope::None, u"systemset"_s, {},
         Insert({{u"id"_s, 91002}, {u"mkey"_s, u"日期录入"_s}, {u"name"_s, u"起始日期"_s}, {u"f_value"_s, u"2026-01-01"_s}})},
    };
    const auto limited = Clerk(u"限制者"_s, kCaseRights, u"一号店"_s, u"零售"_s);
    int n = 0;
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        ++n;
        const auto without = Clerk(u"无权%1"_s.arg(n), Without(c.rights));
        EXPECT_EQ(Runs(*without, c), c.rights.isEmpty());
        if (c.rights.isEmpty())
            continue;
        if (c.scope != Scope::None) {
            EXPECT_FALSE(Runs(*limited, c));
        }
        const auto holder = Clerk(u"有权%1"_s.arg(n), {c.rights.value(0)});
        EXPECT_TRUE(Runs(*holder, c));
    }
}

TEST_P(ProviderRightsTest, TheScopeLetsAnOperatorWorkOnHisOwnStoreAndSales)
{
    const qint64 retail = AddRow("maincheck", {{"djtype", "零售单"}, {"ifcheck", "false"}});
    const qint64 ownStock = AddRow("storegoods", {{"storeid", home_}, {"goodsid", goods_ + 1}, {"kcnumber", 1}});
    const auto limited = Clerk(u"限制者"_s, kCaseRights, u"一号店"_s, u"零售"_s);
    EXPECT_NO_THROW(limited->execute(1, u"update maincheck set zy='改' where id=%1"_s.arg(retail)));
    EXPECT_NO_THROW(limited->execute(1, u"update storegoods set reallynumber=1 where id=%1"_s.arg(ownStock)));
    EXPECT_EQ(Number("SELECT reallynumber FROM storegoods WHERE id = ?", {ownStock}), 1);
}

TEST_P(ProviderRightsTest, ThePayrollAndOtherOperatorsRightsAreReadOnlyWithTheirRight)
{
    const auto payClerk = Clerk(u"工资员"_s, {u"工资管理权限"_s});
    const auto clerk = Clerk(u"营业员"_s, {u"商品录入权限"_s});
    EXPECT_EQ(Reads(*payClerk, u"select * from pay"_s), 1);
    EXPECT_EQ(Reads(*clerk, u"select yfmoney from pay"_s), std::nullopt);
    EXPECT_EQ(Reads(*clerk, u"select count(*) from goods where exists (select 1 from pay)"_s), std::nullopt);

    // His own rights rows, as the client's rights check reads them; no one else's.
    const QString own = u"select userright.ifhave from rightinfo, userright, userinfo where "
                        "userright.userid=userinfo.id and userright.rightid=rightinfo.id and userinfo.name='%1' "
                        "and rightinfo.name='%2'"_s;
    EXPECT_EQ(Reads(*clerk, own.arg(u"营业员"_s, u"商品录入权限"_s)), 1);
    EXPECT_EQ(Reads(*clerk, own.arg(u"工资员"_s, u"工资管理权限"_s)).value_or(0), 0);
    EXPECT_EQ(Reads(*clerk, u"select * from userright where userid <> %1"_s.arg(OperatorId(u"营业员"_s))).value_or(0),
              0);
    EXPECT_GT(Reads(*admin_, u"select * from userright where userid <> 1"_s).value_or(0), 0);
}

// The SMS account is not among the settings that others read, yet they
// still save the settings they change through the window's apply.
TEST_P(ProviderRightsTest, TheSmsAccountIsReadOnlyWithItsRight)
{
    const QString account = u"select f_value from systemset where mkey='短信管理' and name='用户名'"_s;
    const auto smsClerk = Clerk(u"短信员"_s, {u"短信管理权限"_s});
    const auto clerk = Clerk(u"营业员"_s, {});
    EXPECT_EQ(Reads(*smsClerk, account), 1);
    EXPECT_EQ(Reads(*clerk, account), 0);
    EXPECT_EQ(Reads(*clerk, u"select * from systemset where id=%1"_s.arg(smsText_)), 1);

    const qint64 date = AddRow("systemset", {{"mkey", "日期录入"}, {"name", "起始日期"}, {"f_value", "2026-01-01"}});
    remote::ApplyRequest save{u"systemset"_s, u"id"_s, {}};
    save.changes << remote::ApplyChange{remote::ApplyChange::Update, date, {{u"f_value"_s, u"2026-03-01"_s}}};
    EXPECT_NO_THROW(clerk->apply(1, save));
    EXPECT_EQ(Text("SELECT f_value FROM systemset WHERE id = ?", {date}), u"2026-03-01"_s);
    if (GetParam() == db::Engine::SQLite) { // a statement of his own meets the view of the rows he reads
        try {
            clerk->execute(1, u"update systemset set f_value='x' where id=%1"_s.arg(date));
            ADD_FAILURE() << "the view took a write";
        } catch (const RemoteError &e) {
            EXPECT_EQ(e.message(), db::kServerOnlyRefusal);
        }
    }

    const auto user = static_cast<qint64>(Number("SELECT id FROM systemset WHERE name = '用户名'"));
    save.changes = {remote::ApplyChange{remote::ApplyChange::Update, user, {{u"f_value"_s, u"thief"_s}}}};
    EXPECT_THROW(clerk->apply(1, save), RemoteError);
    EXPECT_EQ(Text("SELECT f_value FROM systemset WHERE id = ?", {user}), u"shop"_s);
}

TEST_P(ProviderRightsTest, ASettingsKeyTakesABoundedNumberOfRows)
{
    const auto clerk = Clerk(u"营业员"_s, {});
    Execute(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
            "INSERT INTO systemset (id, mkey, name) SELECT 800000 + i, '日期录入', 'r' || i FROM n"_s);
    const auto row = [](int id, const QString &name) {
        return remote::ApplyRequest{
            u"systemset"_s, u"id"_s, {Insert({{u"id"_s, id}, {u"mkey"_s, u"日期录入"_s}, {u"name"_s, name}})}};
    };
    EXPECT_NO_THROW(clerk->apply(1, row(990000, u"满"_s)));
    const qint64 before = Count("systemset");
    try {
        clerk->apply(1, row(990002, u"多"_s));
        ADD_FAILURE() << "the thousand and first row was taken";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.message(), db::kServerOnlyRefusal);
    }
    EXPECT_EQ(Count("systemset"), before);
    EXPECT_NO_THROW(Execute(u"INSERT INTO systemset (id, mkey, name) VALUES (990001, '日期录入', '服务器')"_s));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderRightsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace provider_rights_test
