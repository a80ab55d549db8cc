// What a client's own statement may name, tried through the providers on
// both engines: the statements with which an operator without rights read
// every database and role of a PostgreSQL cluster, made a large object,
// changed a setting and kept a lock on the guard installer's key are refused
// before the engine sees them, whatever form they take and on either engine,
// while an operator's ordinary statements, with their aliases, subqueries and
// the functions the windows use, still run.

#include "platform/remote/remote_error.h"
#include "tests/support/server_method_test.h"

namespace provider_names_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::RemoteError;

// A text that ts_rewrite runs as a statement, its rows read as query rewrites.
QString Rewriting(const QString &statement)
{
    // The quotes inside the statement are doubled so that it stays one string literal within the
    // outer statement: 'a'::tsquery arrives as ''a''::tsquery. QString(statement) makes a copy,
    // because replace changes its string in place.
    return u"select ts_rewrite('a'::tsquery, '%1')"_s.arg(QString(statement).replace(u"'"_s, u"''"_s));
}

// Gives each test a session of an operator with an empty rights list, clerk_, beside the super
// user's admin_, and books holding one goods row in stock.
class ProviderNamesTest : public test::ServerMethodTest
{
protected:
    void SetUp() override
    {
        ServerMethodTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the rows
        // below would still be added.
        if (IsSkipped())
            return;
        // One store, one goods and one stock row: the ordinary reads below count on this to answer
        // exactly one row each.
        const qint64 store = AddRow("store", {{"name", "总店"}});
        const qint64 goods = AddRow("goods", {{"number", "G1"}, {"name", "镜架"}, {"class", "/镜架"}});
        AddRow("storegoods", {{"storeid", store}, {"goodsid", goods}, {"kcnumber", 5}, {"kcmoney", 50}});
        clerk_ = Operator("张三", "");
    }

    bool postgres() const { return GetParam() == db::Engine::PostgreSQL; }

    std::unique_ptr<remote::Client> clerk_;
};

TEST_P(ProviderNamesTest, TheClustersNamesAndFunctionsAreRefusedOnBothEngines)
{
    // ts_rewrite expects two tsquery columns from its statement, hence the casts and the second
    // column. The lock is of the session kind, which would outlast its transaction.
    const QString lockGuardKey = u"select pg_advisory_lock(hashtext('kalvo_guard'))::text::tsquery, 'a'::tsquery"_s;
    const QStringList reads = {
        Rewriting("select datname::tsquery, 'a'::tsquery from pg_database"),
        Rewriting("select rolname::tsquery, 'a'::tsquery from pg_roles"),
        Rewriting("select lo_from_bytea(0, 'x')::text::tsquery, 'a'::tsquery"),
        Rewriting("select set_config('search_path', 'stolen', false)::tsquery, 'a'::tsquery"),
        Rewriting(lockGuardKey),
        "select acldefault('d', o::oid) from generate_series(1, 20000) o",
        "select shobj_description(o::oid, 'pg_database') from generate_series(1, 20000) o",
        "select version()",
        "select current_database()",
        "select current_catalog, session_user from goods",
        "select lo_from_bytea(0, 'x')",
        "select set_config('search_path', 'stolen', false)",
        "select pg_advisory_lock(hashtext('kalvo_guard'))",
        "select id from goods where id = any (select ts_rewrite('a'::tsquery, 'select 1'))",
        "select g.name, r.rolname from goods g, pg_roles r",
        "select * from sqlite_master",
        "select name from goods where name in (select sqlite_version())",
        "select o from goods, generate_series(1, 3) o",
    };
    for (const QString &sql : reads) {
        try {
            clerk_->open(1, sql);
            // Reached only when the read went through. The failure is not fatal, so the remaining
            // statements are still tried.
            ADD_FAILURE() << "read: " << sql.toStdString();
        } catch (const RemoteError &e) {
            // Kind and text together tell a refusal from an engine's own error: SQLite, for one,
            // would also fail on pg_database, but for want of the table.
            EXPECT_EQ(e.kind(), remote::ErrorKind::Refused) << sql.toStdString();
            EXPECT_EQ(e.message(), u"没有读取这些数据的权限。"_s) << sql.toStdString();
        }
    }
    // These run as the super user, so the names are refused whatever rights the session holds, and
    // a write that reads them gets the text for reads.
    for (const QString &sql : {u"update goods set name = version()"_s,
                               u"update goods set name = (select ts_rewrite('a'::tsquery, 'select 1'))"_s,
                               u"delete from goods where id in (select pg_advisory_lock(hashtext('kalvo_guard')))"_s}) {
        try {
            admin_->execute(1, sql);
            ADD_FAILURE() << "written: " << sql.toStdString();
        } catch (const RemoteError &e) {
            EXPECT_EQ(e.message(), u"没有读取这些数据的权限。"_s) << sql.toStdString();
        }
    }
    // Neither update renamed the goods row and the delete did not remove it.
    EXPECT_EQ(Text("SELECT name FROM goods"), "镜架");
    if (!postgres())
        return;
    // PostgreSQL shows the low half of a single 64-bit advisory key as the unsigned objid, with
    // objsubid 1. hashtext may be negative, so the mask brings it to the same form: -1 becomes
    // 4294967295. The database condition leaves out locks held elsewhere in the cluster.
    EXPECT_EQ(Rows("SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND objsubid = 1 "
                   "AND objid::bigint = hashtext('kalvo_guard')::bigint & 4294967295 "
                   "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())")
                  .size(),
              0)
        << "a session lock on the guard installer's key stayed";
    EXPECT_EQ(Rows("SELECT 1 FROM pg_largeobject_metadata").size(), 0);
    // Answers false at once, without waiting, if another session holds the key. What it takes
    // itself ends with the transaction.
    EXPECT_TRUE(Rows("SELECT pg_try_advisory_xact_lock(hashtext('kalvo_guard'))").first().value(0).toBool());
}

TEST_P(ProviderNamesTest, AnOperatorsOrdinaryStatementsRun)
{
    // With the stock of 5 from SetUp, the filter kcnumber > 0 keeps the row, and the grouped join
    // gives one line for the one goods name.
    const QStringList reads = {
        "select g.number as 编号, g.name 名称, s.kcnumber from goods g, storegoods as s where s.goodsid = g.id",
        "select t.total from (select sum(kcmoney) as total from storegoods) t",
        "select goods.name, coalesce(sum(storegoods.kcnumber), 0) from goods left outer join storegoods "
        "on (storegoods.goodsid = goods.id) group by goods.name order by goods.name",
        "with stocked as (select goodsid from storegoods where kcnumber > 0) "
        "select count(*), max(g.name), min(g.number) from goods g join stocked on stocked.goodsid = g.id",
        "select lower(number), substr(name, 1, 1), abs(id), nullif(class, '') from goods where id in (select goodsid "
        "from storegoods)",
        "select name from goods where exists (select 1 from store where store.name = '总店')",
    };
    for (const QString &sql : reads) {
        try {
            EXPECT_EQ(clerk_->open(1, sql).size(), 1) << sql.toStdString();
        } catch (const RemoteError &e) {
            // Caught here so that one refused statement is reported with its text and the others
            // still run.
            ADD_FAILURE() << sql.toStdString() << ": " << e.message().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderNamesTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace provider_names_test
