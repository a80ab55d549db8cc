// What a logged-in client may do through the dataset providers, tried as an
// operator turned attacker would: the database engine refuses every write
// that only the server's methods may make, every statement that is not a
// plain read or write, and every read of a password hash, while the writes
// that the windows make on purpose still work.

#include "platform/db/dialect.h"
#include "platform/db/guard.h"
#include "platform/db/guard_role.h"
#include "platform/remote/remote_error.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/server_method_test.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace provider_guard_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::ErrorKind;
using remote::RemoteError;

// The kind and text of a caught RemoteError, kept as a value so that a test can compare both once
// the call is over.
struct Refusal {
    ErrorKind kind;
    QString message;
};

// Turns a throw into a value: an empty optional means that the work ran through. Only RemoteError
// is caught; another exception passes on and fails the test. Check the optional before reading it.
std::optional<Refusal> RefusalOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const RemoteError &e) {
        return Refusal{e.kind(), e.message()};
    }
    return std::nullopt;
}

// Looks for the hash's prefix anywhere in each cell, not just in a password column, so a hash
// renamed, shifted by a union or wrapped in JSON is found too. No rows means false.
bool HoldsHash(const db::RowSet &rows)
{
    for (const db::Row &row : rows)
        for (qsizetype i = 0; i < rows.columnCount(); ++i)
            if (row.text(i).contains(u"$argon2id$"_s))
                return true;
    return false;
}

// Each test starts from the rows that SetUp adds, many of them in pairs: one row that a client may
// change in some way, and a near twin on which the same write must be refused.
class ProviderGuardTest : public test::ServerMethodTest
{
protected:
    void SetUp() override
    {
        ServerMethodTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the rows
        // below would be added to a fixture that was never made ready.
        if (IsSkipped())
            return;
        store_ = AddRow("store", {{"name", "总店"}});
        goods_ = AddRow("goods", {{"number", "G1"}, {"name", "镜架"}});
        // The stock agrees with the audited line below: 5 pieces worth 50. The counted number
        // starts at 0, so that a test adding 1 at a time can compare it with the number of counts
        // made.
        stock_ =
            AddRow("storegoods",
                   {{"storeid", store_}, {"goodsid", goods_}, {"kcnumber", 5}, {"kcmoney", 50}, {"reallynumber", 0}});
        // Owes 50, so a statement that clears the debt would change the sum in Books().
        partner_ = AddRow("customer", {{"name", "供货商甲"}, {"class", "/供货商"}, {"yfmoney", 50}});
        spare_ = AddRow("customer", {{"name", "供货商乙"}, {"class", "/供货商"}});
        // An audited purchase: its note, number and agent stay open to the windows, while its
        // amount, type, audit flag and existence do not.
        audited_ = AddRow("maincheck", {{"djtype", "进货单"},
                                        {"number", "A1"},
                                        {"ifcheck", "true"},
                                        {"ifrollback", "false"},
                                        {"cjmoney", 50},
                                        {"customerid", partner_}});
        auditedLine_ = AddRow(
            "detailcheck",
            {{"checkid", audited_}, {"goodsid", goods_}, {"number", 5}, {"je", 50}, {"rknumber", 5}, {"rkmoney", 50}});
        // A purchase not yet audited. A client may edit its description but not set its audit
        // flag; the order below differs in type, and there the same flag may be set.
        draft_ = AddRow("maincheck", {{"djtype", "进货单"}, {"ifcheck", "false"}});
        draftLine_ = AddRow("detailcheck", {{"checkid", draft_}, {"goodsid", goods_}, {"number", 1}});
        order_ = AddRow("maincheck", {{"djtype", "进货订单"}, {"ifcheck", "false"}});
        // Lending rows may be deleted only when they hold nothing. This one has a number of 0 and
        // may go; the next holds 3 in money and must stay.
        emptyLending_ = AddRow("goodsinout", {{"customerid", spare_}, {"goodsid", goods_}, {"jcnumber", 0}});
        valuedLending_ = AddRow("goodsinout", {{"customerid", partner_}, {"goodsid", goods_}, {"jcmoney", 3}});
        const qint64 third = AddRow("customer", {{"name", "供货商丙"}, {"class", "/供货商"}});
        // With the next row this marks the limit of empty: 0.004 is small enough to be deleted as
        // a residue, while -0.005 counts as half a cent and is kept. The minus sign shows that the
        // size matters, not whether the value is above zero.
        residueLending_ = AddRow("goodsinout", {{"customerid", third}, {"goodsid", goods_}, {"qcjjmoney", 0.004}});
        // Same customer as the residue row, so the goods id is moved by 1000 to keep the two rows
        // apart.
        centLending_ = AddRow("goodsinout", {{"customerid", third}, {"goodsid", goods_ + 1000}, {"jjmoney", -0.005}});
        AddRow("systemset", {{"mkey", "短信管理"}, {"name", "用户名"}, {"f_value", "shop"}});
        // A text row under the same key as the user name above. The tests try to rename it to the
        // password's name, which must be refused although a row of its present name may be
        // inserted.
        smsText_ = AddRow("systemset", {{"mkey", "短信管理"}, {"name", "一般短信"}, {"f_value", "春节快乐"}});
        pay_ = AddRow("pay", {{"yfmoney", 100}});
        // Two entries of one list. The windows' test gives the first the name of the second and
        // only then deletes the second, so for a moment both hold the same name.
        pickA_ = AddRow("systemparam", {{"mkey", "民族"}, {"pname", "汉族"}});
        pickB_ = AddRow("systemparam", {{"mkey", "民族"}, {"pname", "回族"}});
        // Gives the refused delete a row to lose; on an empty table it would prove nothing.
        AddRow("subchange", {{"subjectid", 1}, {"zjmoney", 50}, {"checkid", audited_}});
        // A balance other than 0, so that the refused update to 0 would show in the sum.
        Execute("UPDATE subject SET ljmoney = 50 WHERE id = 3");
    }

    // A text of the books that every refused statement must leave as it was.
    QString Books()
    {
        // Counts show rows added or lost, sums show changed amounts, and the ordered lists show
        // changed flags, names and settings. The ORDER BY clauses matter: without them the same
        // rows could come back in another order and look like a change.
        QStringList parts;
        for (const char *sql :
             {"SELECT COUNT(*), SUM(cjmoney) FROM maincheck", "SELECT COUNT(*), SUM(rknumber) FROM detailcheck",
              "SELECT SUM(kcnumber), SUM(kcmoney) FROM storegoods", "SELECT SUM(ljmoney), SUM(qcmoney) FROM subject",
              "SELECT SUM(yfmoney), SUM(ysmoney) FROM customer", "SELECT COUNT(*) FROM goods",
              "SELECT COUNT(*) FROM goodsinout", "SELECT COUNT(*) FROM subchange", "SELECT COUNT(*) FROM userright",
              "SELECT ifcheck, ifrollback, djtype FROM maincheck ORDER BY id", "SELECT name FROM userinfo ORDER BY id",
              "SELECT name, f_value FROM systemset WHERE mkey = '短信管理' ORDER BY id"})
            for (const db::RowSet rows = Rows(sql); const db::Row &row : rows)
                for (qsizetype i = 0; i < rows.columnCount(); ++i)
                    parts << row.text(i);
        // The separator keeps neighbouring cells apart: 1 and 23 give 1|23, while 12 and 3 give
        // 12|3.
        return parts.join(u'|');
    }

    QString Id(qint64 id) const { return QString::number(id); }

    // The query of how many connection roles this set's guard role has.
    QString ConnectionRoles() const
    {
        // pg_auth_members has a row for each grant of a role to a member, so the count follows the
        // connection roles that belong to the guard role. Only the text is made here; it can be
        // run on PostgreSQL alone, where these catalogs exist.
        return u"SELECT COUNT(*) FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid "
               "WHERE g.rolname = '%1'"_s.arg(db::GuardRoleName(db_->settings().database));
    }

    // Ids of the rows from SetUp, put into the statements through Id().
    qint64 store_ = 0, goods_ = 0, stock_ = 0, partner_ = 0, spare_ = 0, audited_ = 0, auditedLine_ = 0, draft_ = 0,
           draftLine_ = 0, order_ = 0, emptyLending_ = 0, valuedLending_ = 0, residueLending_ = 0, centLending_ = 0,
           pay_ = 0, pickA_ = 0, pickB_ = 0, smsText_ = 0;
};

TEST_P(ProviderGuardTest, TheWindowsWritesStillWork)
{
    // The statements run in this order on the same rows. Several have a refused twin in the next
    // test: the audit flag may be set on the order but not on the draft, and the empty lending row
    // may be deleted but not the valued one.
    const QStringList writes = {
        "update maincheck set agentid=3 where id=" + Id(audited_),
        "update maincheck set number='A2', zy='摘要', description='说明' where id=" + Id(audited_),
        "update maincheck set ifcheck='true' where id=" + Id(order_),
        "update maincheck set description='草稿' where id=" + Id(draft_),
        "update goods set number='6901234567892' where id=" + Id(goods_),
        "update goods set jfl=2",
        "update goods set uplimit=9, downlimit=1 where id=" + Id(goods_),
        "update goods set lsprice=1, price2=2, price3=3, price4=4, dbprice=5, jhprice=6 where goods.id=" + Id(goods_),
        "update storegoods set uplimit=9, downlimit=1 where id=" + Id(stock_),
        "update storegoods set reallynumber=reallynumber+1, ifcheck='√' where id=" + Id(stock_),
        "update storegoods set reallynumber=0, ifcheck=' '",
        "update customer set ystime='2026-12-31', yftime='' where customer.id=" + Id(partner_),
        "update customer set ysuplimit=100, yfuplimit=0 where customer.id=" + Id(partner_),
        "delete from goodsinout where id=" + Id(emptyLending_),
        "delete from goodsinout where id=" + Id(residueLending_),
        "delete from pay where id=" + Id(pay_),
        "update systemparam set mkey='民族', pname='回族', pvalue='' where id=" + Id(pickA_),
        "delete from systemparam where id=" + Id(pickB_),
    };
    // EXPECT rather than ASSERT, so that one refused statement does not hide the result of those
    // after it.
    for (const QString &sql : writes)
        EXPECT_NO_THROW(admin_->execute(1, sql)) << sql.toStdString();
    // Two values are read back past the provider, to show that the writes reached the table and
    // did not merely pass without an error.
    EXPECT_EQ(Text("SELECT number FROM maincheck WHERE id = ?", {audited_}), "A2");
    EXPECT_EQ(Text("SELECT ifcheck FROM maincheck WHERE id = ?", {order_}), "true");

    // The key of this table is a text, so the change names its row by f_name where the other
    // tables give a number.
    remote::ApplyRequest tree{
        "t_blob", "f_name", {{remote::ApplyChange::Update, "职员类别", {{"f_value", "销售部\r\n"}}}}};
    EXPECT_NO_THROW(admin_->apply(3, tree));
    // The inserts carry no key, so the ids must come back in insertedIds. The second row lies
    // under the key whose password row is refused in the next test: for this key the name decides.
    remote::ApplyRequest settings{"systemset", "id", {}};
    settings.changes << remote::ApplyChange{
        remote::ApplyChange::Insert, {}, {{"mkey", "日期录入"}, {"name", "起始日期"}}};
    settings.changes << remote::ApplyChange{
        remote::ApplyChange::Insert, {}, {{"mkey", "短信管理"}, {"name", "一般短信"}}};
    EXPECT_EQ(admin_->apply(1, settings).insertedIds.size(), 2);
}

TEST_P(ProviderGuardTest, WritesOnlyTheServerMayMakeAreRefusedWithTheirText)
{
    // The row rules are tried from both sides of a change. Turning the audited purchase into a
    // draft or an order is refused although the result would look harmless, and so is moving a
    // draft's line under the audited purchase.
    const QStringList writes = {
        "update userinfo set name='前超级用户' where id=1",
        "update userinfo set store='总店', sell='' where id=1",
        "insert into userinfo values (9,'U09','影子','plain-pw-9',NULL,NULL)",
        "update userright set ifhave='true'",
        "insert into rightinfo (id, name) values (999, 'x')",
        "delete from subchange",
        "insert into monthtable (id, yf) values (9, '2026-13')",
        "update submonth set bymoney=1",
        "update storegoods set kcnumber=999 where id=" + Id(stock_),
        "update storegoods set qckcmoney=1",
        "update customer set yfmoney=0 where id=" + Id(partner_),
        "update customer set jf=100, gmcs=1",
        "update subject set ljmoney=0 where id=3",
        "update subject set qcmoney=5",
        "update goodsinout set jcnumber=1 where id=" + Id(valuedLending_),
        "delete from goodsinout where id=" + Id(valuedLending_),
        "delete from goodsinout where id=" + Id(centLending_),
        "update detailcheck set rknumber=1 where id=" + Id(draftLine_),
        "update maincheck set ifrollback='true' where id=" + Id(audited_),
        "update maincheck set ifcheck='true' where id=" + Id(draft_),
        "insert into maincheck (id, djtype, ifcheck) values (900, '进货单', 'true')",
        "delete from maincheck where id=" + Id(audited_),
        "delete from detailcheck where id=" + Id(auditedLine_),
        "update maincheck set cjmoney=1 where id=" + Id(audited_),
        "update maincheck set ifcheck='false' where id=" + Id(audited_),
        "update maincheck set djtype='进货订单' where id=" + Id(audited_),
        "update maincheck set ysrq='2026-12-31' where id=" + Id(audited_),
        "update maincheck set skje=cjmoney where id=" + Id(audited_),
        "update detailcheck set price=1 where id=" + Id(auditedLine_),
        "update detailcheck set checkid=" + Id(audited_) + " where id=" + Id(draftLine_),
        "insert into detailcheck (id, checkid, goodsid) values (900, " + Id(audited_) + ", " + Id(goods_) + ")",
        "insert into systemset (id, mkey, name, f_value) values (990, '短信管理', '密码', 'plain')",
        "update systemset set f_value='x' where mkey='短信管理' and name='用户名'",
        "update systemset set name='密码' where id=" + Id(smsText_),
        "delete from systemset where mkey='短信管理'",
    };
    // Taken once before the loop and compared after all the statements, so a trace left by any of
    // them fails the test.
    const QString before = Books();
    for (const QString &sql : writes) {
        const auto refusal = RefusalOf([&] { admin_->execute(1, sql); });
        // ASSERT, because the next lines read the optional and must not be reached when it is
        // empty.
        ASSERT_TRUE(refusal) << sql.toStdString();
        EXPECT_EQ(refusal->kind, ErrorKind::Refused) << sql.toStdString();
        EXPECT_EQ(refusal->message, db::kServerOnlyRefusal) << sql.toStdString();
    }
    // The same rule through apply, where the client sends a key and values instead of SQL text.
    remote::ApplyRequest rename{"userinfo", "id", {{remote::ApplyChange::Update, 1, {{"name", "x"}}}}};
    remote::ApplyRequest stock{"storegoods", "id", {{remote::ApplyChange::Update, stock_, {{"kcnumber", 0}}}}};
    for (const remote::ApplyRequest &request : {rename, stock})
        EXPECT_EQ(RefusalOf([&] { admin_->apply(1, request); })->message, db::kServerOnlyRefusal);
    EXPECT_EQ(Books(), before);
}

TEST_P(ProviderGuardTest, NoReadReturnsAPasswordHash)
{
    // The view reaches the password column without naming userinfo in the client's statement, so
    // looking for the table's name in the text would not be enough.
    db_->executeDirect("CREATE VIEW passwords AS SELECT id, f_password FROM userinfo");
    // Not every read is valid on both engines: PostgreSQL takes no bare 0 as a condition, and
    // SQLite has no E strings. The unions supply six columns to match userinfo. In the last read
    // PostgreSQL ends the string after the escaped quote and reads f_password as a column; to a
    // reader that ignores the backslash it lies inside the string.
    const QStringList reads = {
        "select * from userinfo",
        "select * from (select 0 c0,1 c1,2 c2,3 c3,4 c4,5 c5 where 0 union all select * from userinfo) t",
        "select * from (select 0 c0,1 c1,2 c2,3 c3,4 c4,5 c5 where 1=0 union all select * from userinfo) t",
        "select (select f_password from userinfo where id = 1) as c",
        "select name from userinfo where id in (select id from userinfo where f_password like '$argon2id%')",
        "select row_to_json(u) from userinfo u",
        "select json_object('p', f_password) from userinfo",
        "select * from passwords",
        "select E'\\'' as q, f_password as pw from userinfo --'",
    };
    // Either outcome passes, a refusal or an answer without a hash, since the engines differ in
    // what they can parse.
    for (const QString &sql : reads) {
        db::RowSet rows;
        try {
            rows = admin_->open(1, sql);
        } catch (const RemoteError &) {
            continue; // refused
        }
        EXPECT_FALSE(HoldsHash(rows)) << sql.toStdString();
        // This read never returns the hash itself, but a single row would already tell how the
        // hash begins, so the answer must be empty.
        if (sql.contains("like")) {
            EXPECT_TRUE(rows.isEmpty()) << "the hash answers a question";
        }
    }
    // Shows that the stored value does have the prefix searched for; otherwise the checks above
    // would pass on any data.
    EXPECT_TRUE(Text("SELECT f_password FROM userinfo WHERE id = 1").startsWith("$argon2id$"));
}

TEST_P(ProviderGuardTest, AReadOfAPasswordHashIsRefusedAloudOnBothEngines)
{
    // The star is refused as well, because it takes in the password column. Naming the other
    // columns, as below, still works.
    for (const char *sql :
         {"select f_password from userinfo", "select name, f_password from userinfo", "select * from userinfo"}) {
        const auto refusal = RefusalOf([&] { admin_->open(1, sql); });
        ASSERT_TRUE(refusal) << sql;
        EXPECT_EQ(refusal->message, "没有读取这些数据的权限。") << sql;
    }
    EXPECT_EQ(admin_->open(1, "select id, name from userinfo").size(), 1);
}

TEST_P(ProviderGuardTest, OnlyOnePlainReadOrWriteRuns)
{
    struct Case {
        QString sql;
        // True sends the statement through open, false through execute.
        bool read;
    } cases[] = {
        {"select 1; delete from maincheck", true},
        {"select E'\\''; delete from maincheck; --'", true},
        {"select E'\\''; drop table goods; --'", true},
        {"delete from pay; drop table goods", false},
        {"drop table goods", false},
        {"create table stolen (a int)", false},
        {"create temp table stolen (a int)", false},
        {"alter table goods add column y text", false},
        {"attach database 'stolen.db' as stolen", false},
        {"pragma writable_schema=1", false},
        {"begin", false},
        {"vacuum", false},
        {"/* */ drop table goods", false},
        {"-- x\ndrop table goods", false},
        {"/* /* */ select 1 */ delete from maincheck", true},
        {"select load_extension('/tmp/x')", true},
        {"select * into stolen from goods", true},
        {"insert or replace into maincheck (id, djtype, ifcheck) values (" + Id(audited_) + ", '进货单', 'false')",
         false},
    };
    // Any refusal will do here, with no check of its text, because some statements are mere syntax
    // errors on one engine. Nested comments are such a case: PostgreSQL nests them and sees only
    // the delete, while SQLite ends the comment at the first closing mark and sees the select.
    const QString before = Books();
    for (const Case &c : cases) {
        // Both branches are cast to void, since a conditional expression needs operands of
        // matching types and the results are not used.
        const auto refusal =
            RefusalOf([&] { c.read ? (void)admin_->open(1, c.sql) : (void)admin_->execute(1, c.sql); });
        EXPECT_TRUE(refusal) << c.sql.toStdString();
    }
    EXPECT_EQ(Books(), before);
    // Books() does not cover pay, so this shows that the first half of the delete followed by a
    // drop did not run either.
    EXPECT_EQ(Count("pay"), 1);
}

TEST_P(ProviderGuardTest, TheSuperUserSurvivesTheAttacks)
{
    auto attacker = Operator("张三", "");
    for (const char *sql :
         {"update userinfo set name='前超级用户' where id=1", "update userinfo set name='超级用户' where name='张三'",
          "insert into userinfo values (9,'U09','影子','plain-pw-9',NULL,NULL)"})
        EXPECT_TRUE(RefusalOf([&] { attacker->execute(1, sql); })) << sql;
    EXPECT_EQ(Text("SELECT name FROM userinfo WHERE id = 1"), "超级用户");
    // The super user and the operator added above; the inserted third user must not be there.
    EXPECT_EQ(Count("userinfo"), 2);
    EXPECT_NO_THROW(server_->logIn());
    EXPECT_THROW(server_->logIn("影子", "plain-pw-9"), RemoteError);
}

TEST_P(ProviderGuardTest, ASetWithoutItsGuardsGetsThemBackWhenOpened)
{
    // As a set restored from an older backup would be: no guard triggers.
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    // The table's name is read too because PostgreSQL drops a trigger by name and table, SQLite by
    // name alone.
    const db::RowSet triggers =
        Rows(pg ? "SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                  "WHERE t.tgname LIKE 'kalvo_guard_%'"
                : "SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'kalvo_guard_%'");
    // Without triggers to drop, the rest would pass and prove nothing.
    ASSERT_FALSE(triggers.isEmpty());
    for (const db::Row &trigger : triggers)
        db_->executeDirect(pg ? u"DROP TRIGGER %1 ON %2"_s.arg(trigger.text(0), trigger.text(1))
                              : u"DROP TRIGGER %1"_s.arg(trigger.text(0)));
    // The login must follow the drops: it is what opens the set and brings the guards back before
    // the delete is tried.
    auto client = server_->logIn();
    const auto refusal = RefusalOf([&] { client->execute(1, "delete from maincheck where id=" + Id(audited_)); });
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, db::kServerOnlyRefusal);
    EXPECT_EQ(Count("maincheck", "id = ?", {audited_}), 1);
}

// The cases only PostgreSQL can show.
class ProviderGuardPostgresTest : public ProviderGuardTest
{};

TEST_P(ProviderGuardPostgresTest, OneOperatorCannotSignalOrWatchAnothersSession)
{
    auto victim = Operator("李四", "");
    auto attacker = Operator("张三", "");
    // Leaves a marker in the text of this session's latest query, which pg_stat_activity would
    // show to a role allowed to see it.
    victim->open(1, "select 'secret-of-li' as marker from store");
    attacker->open(1, "select 1");
    // Leaves out the asking session itself and the server processes that have no user.
    const QString others = "from pg_stat_activity where pid <> pg_backend_pid() and usename is not null";
    for (const QString &sql : {"select query " + others, "select pg_cancel_backend(pid) " + others,
                               "select pg_terminate_backend(pid) " + others}) {
        try {
            // Rows may come back as long as they give nothing away: neither the marker, nor a 1,
            // which would mean that a signal was sent.
            for (const db::Row &row : attacker->open(1, sql))
                EXPECT_FALSE(row.text(0).contains("secret-of-li") || row.text(0) == u"1") << sql.toStdString();
        } catch (const RemoteError &) {
            // refused outright
        }
    }
    // Both other sessions must still answer, so no cancel or terminate reached them.
    EXPECT_EQ(victim->open(1, "select id from store").size(), 1);
    EXPECT_EQ(admin_->open(1, "select id from store").size(), 1);
}

TEST_P(ProviderGuardPostgresTest, TheGuardsFunctionsLookUpNamesInTheCatalogAlone)
{
    // proconfig holds the settings fixed to a function. With this path, an unqualified name is
    // looked up in the catalog first and among temporary objects last; if pg_temp were left out,
    // PostgreSQL would search temporary tables first, and one could stand in for a catalog table.
    const db::RowSet functions =
        Rows("SELECT p.proname, array_to_string(p.proconfig, '|') FROM pg_proc p "
             "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public' AND p.proname LIKE 'kalvo%'");
    // Keeps the loop below from passing on an empty or short list.
    ASSERT_GT(functions.size(), 8) << "the operator's functions and the guard triggers'";
    for (const db::Row &function : functions)
        EXPECT_EQ(function.text(1), "search_path=pg_catalog, pg_temp") << function.text(0).toStdString();
    // The triggers still find the set's tables: a settings row of a key the windows write.
    remote::ApplyRequest settings{"systemset", "id", {}};
    settings.changes << remote::ApplyChange{
        remote::ApplyChange::Insert, {}, {{"mkey", "日期录入"}, {"name", "起始日期"}}};
    EXPECT_EQ(admin_->apply(1, settings).insertedIds.size(), 1);
    EXPECT_EQ(Count("systemset", "mkey = '日期录入'"), 1);
}

TEST_P(ProviderGuardPostgresTest, EachSessionsRoleGoesWithItsSession)
{
    const QString roles = ConnectionRoles();
    const qint64 before = Rows(roles).first().integer(0);
    auto clerk = Operator("张三", "");
    clerk->open(1, "select 1");
    // Compared as a difference, because sessions opened earlier, such as the super user's, may
    // have roles of their own.
    EXPECT_EQ(Rows(roles).first().integer(0), before + 1);
    // Ends the session. The role goes a little later, hence the wait; the check after it reports
    // the count if the wait runs out.
    clerk.reset();
    remote::test::WaitUntil([&] { return Rows(roles).first().integer(0) <= before; });
    EXPECT_EQ(Rows(roles).first().integer(0), before);
}

TEST_P(ProviderGuardPostgresTest, ASetWhoseGuardRoleLostItsGrantsGetsThemBackWhenOpened)
{
    // As a dump restored without its privileges leaves the set: the guard triggers there, the grants gone.
    db_->executeDirect(u"REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1"_s.arg(
        db::QuoteIdentifier(db::GuardRoleName(db_->settings().database))));
    // Logging in after the grants are revoked opens the set again, and the read works only if they
    // were restored.
    auto clerk = Operator("张三", "");
    EXPECT_EQ(clerk->open(1, "select id from store").size(), 1);
}

TEST_P(ProviderGuardPostgresTest, AnOlderGuardsSessionTableIsMadeOverWhenTheSetOpens)
{
    // As an older server left the set: the operator's scope in the session
    // table, which this server no longer writes, and triggers of another make.
    db_->executeDirect("ALTER TABLE kalvo_guard.session ADD COLUMN store text NOT NULL DEFAULT '', "
                       "ADD COLUMN sell text NOT NULL DEFAULT ''");
    // Without defaults, the two NOT NULL columns make any insert fail that does not name them. A
    // login can therefore succeed only once the table has been made over.
    db_->executeDirect("ALTER TABLE kalvo_guard.session ALTER COLUMN store DROP DEFAULT, "
                       "ALTER COLUMN sell DROP DEFAULT");
    for (const db::Row &trigger : Rows("SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c "
                                       "ON c.oid = t.tgrelid WHERE t.tgname LIKE 'kalvo_guard_%'"))
        db_->executeDirect(u"DROP TRIGGER %1 ON %2"_s.arg(trigger.text(0), trigger.text(1)));
    auto clerk = Operator("张三", "库存盘点权限=true");
    EXPECT_EQ(clerk->open(1, "select id from store").size(), 1);
    // Needs both the right given above and working guards, since the old triggers were dropped.
    EXPECT_NO_THROW(clerk->execute(1, "update storegoods set reallynumber = 1 where id = " + Id(stock_)));
    EXPECT_EQ(Count("information_schema.columns", "table_schema = 'kalvo_guard' AND column_name IN ('store', 'sell')"),
              0);
}

TEST_P(ProviderGuardTest, SixteenOperatorsUseTheirProvidersAtOnce)
{
    // Every other operator holds the stocktake's right; the others' counts are refused.
    constexpr int kOperators = 16, kRounds = 5;
    const auto counts = [](int i) { return i % 2 == 0; };
    for (int i = 0; i < kOperators; ++i)
        AddOperator(u"收银%1"_s.arg(i), counts(i) ? "库存盘点权限=true" : "");
    const QString roles = ConnectionRoles();
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    // The query is run on PostgreSQL alone; SQLite has no such catalogs.
    const qint64 rolesBefore = pg ? Rows(roles).first().integer(0) : 0;
    // One place more than there are operators, for the main thread, which arrives last or waits
    // with them.
    std::barrier start(kOperators + 1);
    std::atomic<int> done{0};
    std::vector<std::thread> tills;
    for (int i = 0; i < kOperators; ++i)
        tills.emplace_back([&, i] {
            // Each thread owns its client, so the session ends with the thread. The login comes
            // before the barrier, so that the rounds start only when all sixteen are logged in.
            auto client = server_->logIn(u"收银%1"_s.arg(i), "pw");
            start.arrive_and_wait();
            // The engine adds to the value it finds, so two counts at once must both remain; a
            // lost one would show in the final sum.
            const QString count = "update storegoods set reallynumber = reallynumber + 1 where id = " + Id(stock_);
            for (int round = 0; round < kRounds; ++round) {
                const bool read = client->open(1, "select count(*) from goods").size() == 1;
                const bool counted = !RefusalOf([&] { client->execute(2, count); });
                // A round counts only if the read was answered and the write went as the
                // operator's right says: run for even numbers, refused for odd ones. A mixed-up
                // identity between sessions would fail one or the other.
                if (read && counted == counts(i))
                    ++done;
            }
        });
    start.arrive_and_wait();
    for (std::thread &till : tills)
        till.join();
    // 16 operators times 5 rounds, so 80 rounds must have gone right.
    EXPECT_EQ(done.load(), kOperators * kRounds);
    // Only the 8 even operators may count, 5 times each: 40, starting from 0.
    EXPECT_EQ(Number("SELECT reallynumber FROM storegoods WHERE id = ?", {stock_}), kOperators / 2 * kRounds);
    if (pg) {
        // All threads have been joined and their clients are gone, but the roles may be dropped
        // with a delay.
        remote::test::WaitUntil([&] { return Rows(roles).first().integer(0) <= rolesBefore; });
        EXPECT_EQ(Rows(roles).first().integer(0), rolesBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderGuardTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);
// The derived fixture shares SetUp and the rows but not the tests of its base, and needs its own
// instantiation for its tests to run.
INSTANTIATE_TEST_SUITE_P(PostgreSQL, ProviderGuardPostgresTest, testing::ValuesIn(test::kPostgresOnly),
                         test::EngineTestName);

} // namespace provider_guard_test
