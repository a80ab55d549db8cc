/*
 * Runs SQL texts through UnallowedName, which answers the name it refuses in a statement, or an
 * empty text when it refuses none. Tables of cases pair a statement with that answer and go
 * through one helper for a single engine or another for both. The cases cover queries that have to
 * pass, a file of window statements, names outside the permitted ones, and syntax that SQLite and
 * PostgreSQL read differently.
 */
#include "server/session/statement_names.h"

#include "platform/db/tsv_text.h"

#include <gtest/gtest.h>

namespace statement_names_test {

using namespace kalvo;
using namespace kalvo::server;

struct Case {
    const char *sql;
    const char *refused; // the name refused; "" for none
};

void ExpectOn(db::Engine engine, const std::initializer_list<Case> &cases)
{
    // A null and an empty QString compare equal, so "" stands for no refusal in either form.
    for (const Case &c : cases)
        EXPECT_EQ(UnallowedName(QString::fromUtf8(c.sql), engine), QString::fromUtf8(c.refused))
            << c.sql << (engine == db::Engine::SQLite ? " (SQLite)" : " (PostgreSQL)");
}

void ExpectOnBoth(const std::initializer_list<Case> &cases)
{
    ExpectOn(db::Engine::SQLite, cases);
    ExpectOn(db::Engine::PostgreSQL, cases);
}

// Names that a statement defines itself are accepted where they are used: r.total passes because r
// is an alias of recent, whose columns the WITH clause lists, and t.xssl because the subquery t
// names that column.
TEST(StatementNames, AnOperatorsOwnQueriesPass)
{
    ExpectOnBoth({
        {"select id, name from goods", ""},
        {"select g.id, g.name as 名称, s.name from goods g, store as s where g.id = s.id", ""},
        {"select t.xssl, t.\"总额\" from (select sum(detailcheck.number) as xssl, sum(je) \"总额\" from detailcheck) t",
         ""},
        {"select count(*), max(rq), min(rq), coalesce(sum(je), 0) from maincheck m "
         "left outer join customer c on (m.customerid = c.id) where m.ifcheck = 'true' group by m.djtype "
         "having count(*) > 1 order by 1 desc limit 10",
         ""},
        {"select goods.* from goods where goods.id in (select goodsid from storegoods) and not exists "
         "(select 1 from detailcheck d where d.goodsid = goods.id)",
         ""},
        {"with recent(id, total) as (select checkid, sum(je) from detailcheck group by checkid) "
         "select m.number, r.total from maincheck m join recent r on r.id = m.id",
         ""},
        {"select * from goods natural join storegoods cross join store", ""},
        {"select name from goods union all select name from customer", ""},
        {"select case when kcnumber is distinct from 0 then 'x' else 'y' end from storegoods", ""},
        {"update goods set lsprice = 1 where goods.id = 5", ""},
        {"insert into systemset (mkey, name, f_value) values ('日期录入', '起始日期', '')", ""},
        {"delete from pay where id = 3", ""},
        // Names in constants and comments are no names.
        {"select id from goods where name like '%pg_database%' -- version()\n", ""},
        {"select 1 /* pg_roles */ from goods", ""},
    });
}

TEST(StatementNames, EveryStatementTheWindowsSentPasses)
{
    // The path is a macro that the build has to define; the second column of the table holds the
    // statement.
    const db::TsvRows statements = db::LoadTsvRows(QStringLiteral(KALVO_WINDOW_STATEMENTS));
    // Keeps the test from passing on an empty or cut-off table, where the loop would check little
    // or nothing.
    ASSERT_GT(statements.rows.size(), 300);
    for (const QStringList &row : statements.rows)
        for (const db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL})
            EXPECT_EQ(UnallowedName(row.value(1), engine), QString()) << row.value(1).toStdString();
}

TEST(StatementNames, OnlyTheSetsTablesTheAllowedFunctionsAndTypesPass)
{
    // With several foreign names the first is answered: session_user, not current_user. A schema
    // prefix is refused even before a table of the set, as in main.goods. Defining a name in one
    // role does not admit it in another: a WITH table called version leaves the call version()
    // refused. The arguments of a permitted function are examined too, so coalesce(version())
    // answers version. A word before a string constant is read as a type, quoted or not, hence
    // stamp and regrole.
    ExpectOnBoth({
        {"select version()", "version"},
        {"select current_database()", "current_database"},
        {"select ts_rewrite('a', 'select 1')", "ts_rewrite"},
        {"select acldefault('d', o) from goods o", "acldefault"},
        {"select 1 from generate_series(1, 9) o", "generate_series"},
        {"select session_user, current_user from goods", "session_user"},
        {"select * from sqlite_master", "sqlite_master"},
        {"select * from goods, pg_roles", "pg_roles"},
        {"select * from goods join \"pg_database\" on true", "pg_database"},
        {"select * from passwords", "passwords"},
        {"select * from (goods cross join stolen)", "stolen"},
        {"select * into stolen from goods", "stolen"},
        {"select role from kalvo_guard.session", "kalvo_guard"},
        {"select name from main.goods", "main"},
        {"select public.goods.name from goods", "public"},
        {"select kalvo_holds('超级用户')", "kalvo_holds"},
        {"select g.ctid from goods g", "ctid"},
        {"select g.to_json from goods g", "to_json"},
        {"select (g).name from goods g", "name"},
        {"select x.id from goods g", "x"},
        {"select cast(id as text) from goods", "text"},
        {"select lower(substr(name, 1, 2)), abs(nullif(kcnumber, 0)) from goods, storegoods", ""},
        {"select 'x' from goods where rq > stamp '2026-01-01'", "stamp"},
        {"with version as (select 1) select version() from version", "version"},
        {"select id from goods where name = any (select lo_import('/etc/passwd'))", "lo_import"},
        {"select * from coalesce(version())", "version"},
        {"with x(a, version()) as (select 1, 2) select a from x", "version"},
        {"select \"regrole\" 'postgres' from goods", "regrole"},
    });
}

TEST(StatementNames, EachEngineIsReadAsItReadsItsStatements)
{
    // In E'\'' the backslash escapes the middle quote, so the constant ends there and pg_database
    // is read as a table. Read without the escape, the constant would run on to the last quote and
    // hide that name. Text between $$ marks is a constant and $1 a parameter, so neither is a
    // name. The nested comment covers version() as well, and nothing is refused.
    ExpectOn(db::Engine::PostgreSQL, {
                                         {"select n::regrole from goods n", "regrole"},
                                         {"select id::text from storegoods", "text"},
                                         {"select id::pg_catalog.text from goods", "pg_catalog"},
                                         {"select * from U&\"pg\\005fdatabase\"", "U&\""},
                                         {"select E'\\'', datname from pg_database --'", "pg_database"},
                                         {"select $$ pg_roles $$, $1 from goods", ""},
                                         {"select 1 /* /* */ , version() */ from goods", ""},
                                     });
    ExpectOn(db::Engine::SQLite, {
                                     {"select 1 /* /* */ , sqlite_version() -- */ from goods", "sqlite_version"},
                                     {"select [sqlite_master].sql from goods", "sqlite_master"},
                                     {"select * from `pragma_table_info`('goods')", "pragma_table_info"},
                                     {"select * from 'sqlite_schema'", "'sqlite_schema'"},
                                     {"select * from 'goods'", "'goods'"},
                                     {"select $x, :y, @z from goods", ""},
                                 });
}

} // namespace statement_names_test
