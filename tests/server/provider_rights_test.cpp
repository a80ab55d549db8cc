// Each write that the windows make through the providers, tried by an
// operator holding the right of the window that makes it, by one holding
// every other right, and (where the row belongs to a store or is a sales
// bill) by one holding every right but limited to another store or kind of
// sale: done, refused, refused, the refused ones leaving the books as they
// were; a document's correction by the entry right of its own kind; the
// rights and scope as the super user changes them while the clerks are
// logged in. And the tables kept for a right: read with it, not without it.

#include "common/wire_lists.h"
#include "platform/db/guard.h"
#include "platform/remote/remote_error.h"
#include "tests/support/server_method_test.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace provider_rights_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::RemoteError;

// Every right that a case below needs.
const QStringList kCaseRights = {
    u"物价管理权限"_s,     u"商品录入权限"_s,   u"库存上下限设置权限"_s, u"库存盘点权限"_s,
    u"应收应付查询权限"_s, u"销售单录入权限"_s, u"进货订货收货权限"_s,   u"期初借出商品录入权限"_s,
    u"工资管理权限"_s,     u"类别树管理权限"_s, u"导出数据给分店"_s,     u"短信管理权限"_s,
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
    QString table; // whose content a refusal leaves as it was
    QString sql;   // "%1": the fixture row's id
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
        SetScope(name, store, sell);
        return server_->logIn(name, u"pw"_s);
    }

    // The super user's changes of an operator: his scope, and one right granted or taken.
    void SetScope(const QString &name, const QString &store, const QString &sell)
    {
        EXPECT_EQ(
            Call(u"writeuserinfo"_s, {u"权限范围"_s, WritePipeList({QString::number(OperatorId(name)), store, sell})}),
            u"true"_s);
    }
    void SetRight(const QString &name, const QString &right, bool held)
    {
        NameValueList list;
        list.append(right, held ? u"true"_s : u"false"_s);
        EXPECT_EQ(Call(u"userright"_s, {QString::number(OperatorId(name)), list.toWire(), {}}), u"true"_s);
    }

    // The row of a case's table: its id.
    qint64 RowOf(const WriteCase &c) const
    {
        const QHash<QString, qint64> rows = {
            {u"goods"_s, goods_}, {u"storegoods"_s, stock_}, {u"customer"_s, customer_}, {u"goodsinout"_s, lending_},
            {u"pay"_s, pay_},     {u"systemparam"_s, pick_}, {u"systemset"_s, smsText_}};
        if (c.table == u"maincheck")
            return c.sql.contains(u"ifcheck") ? order_ : wholesale_;
        return rows.value(c.table);
    }

    // Runs the case as `who`; answers whether it ran.
    bool Runs(remote::Client &who, const WriteCase &c)
    {
        const QString sql = c.sql.arg(RowOf(c));
        return Done(c.table, sql, [&] {
            if (c.saved)
                who.apply(1, {c.table, u"id"_s, {Keyed(*c.saved, RowOf(c))}});
            else
                who.execute(1, sql);
        });
    }

    // Runs a write of `table`; answers whether it ran. A refusal carries the
    // server-only text and leaves the table as it was.
    bool Done(const QString &table, const QString &what, const std::function<void()> &write)
    {
        const QString before = Content(table);
        try {
            write();
            return true;
        } catch (const RemoteError &e) {
            EXPECT_EQ(e.message(), db::kServerOnlyRefusal) << what.toStdString();
            EXPECT_EQ(Content(table), before) << what.toStdString();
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
        {u"prices"_s,
         {u"物价管理权限"_s},
         Scope::None,
         u"goods"_s,
         u"update goods set lsprice=0.01, price2=0.01 where id=%1"_s},
        {u"last purchase price"_s,
         {u"物价管理权限"_s},
         Scope::None,
         u"goods"_s,
         u"update goods set jhprice=1000000 where id=%1"_s},
        {u"goods number"_s,
         {u"商品录入权限"_s},
         Scope::None,
         u"goods"_s,
         u"update goods set number='G9' where id=%1"_s},
        {u"loyalty rate"_s, {u"商品录入权限"_s}, Scope::None, u"goods"_s, u"update goods set jfl=2 where id=%1"_s},
        {u"goods limits"_s,
         {u"库存上下限设置权限"_s},
         Scope::None,
         u"goods"_s,
         u"update goods set uplimit=9, downlimit=1 where id=%1"_s},
        {u"store limits"_s,
         {u"库存上下限设置权限"_s},
         Scope::Store,
         u"storegoods"_s,
         u"update storegoods set uplimit=9, downlimit=1 where id=%1"_s},
        {u"counted quantity"_s,
         {u"库存盘点权限"_s},
         Scope::Store,
         u"storegoods"_s,
         u"update storegoods set reallynumber=100000, ifcheck='√' where id=%1"_s},
        {u"credit limit"_s,
         {u"应收应付查询权限"_s},
         Scope::None,
         u"customer"_s,
         u"update customer set ysuplimit=0, ystime='2026-12-31' where id=%1"_s},
        // The entry right of the document's own kind: the summary of a wholesale bill.
        {u"bill summary"_s,
         {u"销售单录入权限"_s},
         Scope::Sale,
         u"maincheck"_s,
         u"update maincheck set zy='改', agentid=3 where id=%1"_s},
        {u"order executed"_s,
         {u"进货订货收货权限"_s},
         Scope::None,
         u"maincheck"_s,
         u"update maincheck set ifcheck='true' where id=%1"_s},
        {u"opening lending row"_s,
         {u"期初借出商品录入权限"_s},
         Scope::None,
         u"goodsinout"_s,
         u"delete from goodsinout where id=%1"_s},
        {u"pay row"_s, {u"工资管理权限"_s}, Scope::None, u"pay"_s, u"delete from pay where id=%1"_s},
        // The record chooser edits pick lists without asking a right.
        {u"pick list entry"_s, {}, Scope::None, u"systemparam"_s, u"update systemparam set pvalue='x' where id=%1"_s},
        {u"pick list delete"_s, {}, Scope::None, u"systemparam"_s, u"delete from systemparam where id=%1"_s},
        {u"category tree"_s,
         {u"类别树管理权限"_s},
         Scope::None,
         u"t_blob"_s,
         u"update t_blob set f_value='' where f_name='商品类别' and %1=%1"_s},
        // The settings windows save through the apply.
        {u"exchange settings"_s,
         {u"导出数据给分店"_s},
         Scope::None,
         u"systemset"_s,
         {},
         Insert({{u"id"_s, 91001}, {u"mkey"_s, u"导出公司数据"_s}, {u"name"_s, u"目录"_s}, {u"f_value"_s, u"/tmp"_s}})},
        {u"SMS text"_s, {u"短信管理权限"_s}, Scope::None, u"systemset"_s, {}, Update({{u"f_value"_s, u"新年快乐"_s}})},
        {u"date range"_s,
         {},
         Scope::None,
         u"systemset"_s,
         {},
         Insert({{u"id"_s, 91002},
                 {u"mkey"_s, u"日期录入"_s},
                 {u"name"_s, u"起始日期"_s},
                 {u"f_value"_s, u"2026-01-01"_s}})},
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

// The guard asks the rights and the scope at each write, so that what the
// super user changes counts for a session logged in before it.
TEST_P(ProviderRightsTest, WhatTheSuperUserChangesCountsAtOnceForALoggedInClerk)
{
    const WriteCase price{u"price"_s, {}, Scope::None, u"goods"_s, u"update goods set lsprice=lsprice+1 where id=%1"_s};
    const WriteCase count{u"count"_s,
                          {},
                          Scope::None,
                          u"storegoods"_s,
                          u"update storegoods set reallynumber=reallynumber+1 where id=%1"_s};
    const QString name = u"物价员"_s;
    const auto clerk = Clerk(name, {u"物价管理权限"_s, u"库存盘点权限"_s});
    const struct {
        QString what;
        std::function<void()> change;
        bool prices;
        bool counts; // the stock row of 二号店
    } steps[] = {
        {u"as logged in"_s, [] {}, true, true},
        {u"the price right taken"_s, [&] { SetRight(name, u"物价管理权限"_s, false); }, false, true},
        {u"the price right given back"_s, [&] { SetRight(name, u"物价管理权限"_s, true); }, true, true},
        {u"limited to another store"_s, [&] { SetScope(name, u"一号店"_s, {}); }, true, false},
        {u"limited to the stock's store"_s, [&] { SetScope(name, u"二号店"_s, {}); }, true, true},
        {u"the count right taken"_s, [&] { SetRight(name, u"库存盘点权限"_s, false); }, true, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what.toStdString());
        step.change();
        EXPECT_EQ(Runs(*clerk, price), step.prices);
        EXPECT_EQ(Runs(*clerk, count), step.counts);
    }
}

TEST_P(ProviderRightsTest, SixteenLoggedInClerksAllMeetTheChangeAtOnce)
{
    constexpr int kClerks = 16;
    const auto name = [](int i) { return u"收银%1"_s.arg(i); };
    QList<qint64> goods;
    for (int i = 0; i < kClerks; ++i) {
        AddOperator(name(i), RightsList({u"物价管理权限"_s}));
        goods << AddRow("goods", {{"number", u"P%1"_s.arg(i)}, {"name", u"镜片%1"_s.arg(i)}, {"lsprice", 0}});
    }
    const QList<bool> phases = {true, false, true}; // whether the clerks hold the price right
    std::barrier step(kClerks + 1);
    std::atomic<int> wrong{0};
    std::vector<std::thread> clerks;
    for (int i = 0; i < kClerks; ++i)
        clerks.emplace_back([&, i] {
            auto client = server_->logIn(name(i), u"pw"_s);
            for (const bool held : phases) {
                step.arrive_and_wait(); // the super user has changed the rights
                bool ran = true;
                try {
                    client->execute(1, u"update goods set lsprice=lsprice+1 where id=%1"_s.arg(goods[i]));
                } catch (const RemoteError &e) {
                    ran = false;
                    wrong += e.message() == db::kServerOnlyRefusal ? 0 : 1;
                }
                wrong += ran == held ? 0 : 1;
                step.arrive_and_wait();
            }
        });
    for (qsizetype phase = 0; phase < phases.size(); ++phase) {
        if (phase > 0 && phases[phase] != phases[phase - 1])
            for (int i = 0; i < kClerks; ++i)
                SetRight(name(i), u"物价管理权限"_s, phases[phase]);
        step.arrive_and_wait();
        step.arrive_and_wait();
    }
    for (std::thread &clerk : clerks)
        clerk.join();
    EXPECT_EQ(wrong.load(), 0);
    for (const qint64 id : goods)
        EXPECT_EQ(Number("SELECT lsprice FROM goods WHERE id = ?", {id}), 2) << id;
}

// A correction of a document's agent, number, summary and description, by
// the window's statement and by its apply: an entry right of the document's
// own kind, the document within the operator's store and kind of sale.
TEST_P(ProviderRightsTest, ACorrectionNeedsAnEntryRightOfTheDocumentsKindWithinTheScope)
{
    const auto other = static_cast<qint64>(Number("SELECT id FROM store WHERE name = '二号店'"));
    const QStringList entryRights = {u"销售单录入权限"_s, u"进货退货单录入权限"_s, u"同价调拨单录入权限"_s,
                                     u"进货订货收货权限"_s, u"业务模板管理权限"_s};
    const struct {
        QString what;
        QStringList rights;
        QString store;
        QString sell;
        QString kind;
        qint64 out;
        qint64 in;
        bool corrects;
    } cases[] = {
        {u"a retail clerk, a purchase moved to another store"_s,
         {u"销售单录入权限"_s},
         u"一号店"_s,
         u"零售"_s,
         u"进货单"_s,
         other,
         other,
         false},
        {u"every entry right but the purchase's"_s, entryRights, {}, {}, u"进货单"_s, home_, home_, false},
        {u"the purchase right, another store"_s,
         {u"进货单录入权限"_s},
         u"一号店"_s,
         {},
         u"进货单"_s,
         other,
         other,
         false},
        {u"the purchase right in the purchase's store"_s,
         {u"进货单录入权限"_s},
         u"二号店"_s,
         {},
         u"进货单"_s,
         other,
         other,
         true},
        {u"the purchase right without a scope"_s, {u"进货单录入权限"_s}, {}, {}, u"进货单"_s, other, other, true},
        {u"a retail bill of his store and sale"_s,
         {u"销售单录入权限"_s},
         u"一号店"_s,
         u"零售"_s,
         u"零售单"_s,
         home_,
         home_,
         true},
        {u"a wholesale bill, the other sale"_s,
         {u"销售单录入权限"_s},
         u"一号店"_s,
         u"零售"_s,
         u"批发单"_s,
         home_,
         home_,
         false},
        {u"a transfer from another store"_s,
         {u"同价调拨单录入权限"_s},
         u"一号店"_s,
         {},
         u"同价调拨单"_s,
         other,
         home_,
         false},
        {u"a transfer within his store"_s,
         {u"同价调拨单录入权限"_s},
         u"一号店"_s,
         {},
         u"同价调拨单"_s,
         home_,
         home_,
         true},
        {u"an order, by an order right"_s, {u"进货订货收货权限"_s}, {}, {}, u"进货订单"_s, home_, home_, true},
        {u"a template, by the template right"_s, {u"业务模板管理权限"_s}, {}, {}, u"进货单模板"_s, home_, home_, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const auto clerk = Clerk(u"职员%1"_s.arg(++n), c.rights, c.store, c.sell);
        const qint64 document = AddRow(
            "maincheck",
            {{"djtype", c.kind}, {"number", "A1"}, {"ifcheck", "true"}, {"chstoreid", c.out}, {"jhstoreid", c.in}});
        const QString agent = u"update maincheck set agentid=7 where id=%1"_s.arg(document);
        EXPECT_EQ(Done(u"maincheck"_s, agent, [&] { clerk->execute(2, agent); }), c.corrects);
        const remote::ApplyRequest texts{
            u"maincheck"_s,
            u"id"_s,
            {{remote::ApplyChange::Update,
              document,
              {{u"number"_s, u"A2"_s}, {u"zy"_s, u"改"_s}, {u"description"_s, u"说明"_s}}}}};
        EXPECT_EQ(Done(u"maincheck"_s, u"texts"_s, [&] { clerk->apply(2, texts); }), c.corrects);
    }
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
