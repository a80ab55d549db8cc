/*
 * Checks ServerObjectNamed, which searches an SQL text for names that reach beyond an account
 * set's own tables, such as PostgreSQL's catalogs and certain functions. Each case pairs a
 * statement with the name expected back, or with an empty text when nothing is to be found. The
 * difficulty lies in where constants, quoted names and comments begin and end, so many cases turn
 * on that.
 */
#include "server/session/catalog_names.h"

#include <gtest/gtest.h>

namespace catalog_names_test {

using namespace kalvo::server;

TEST(CatalogNames, FindsTheClustersNamesWhereverPostgreSQLWouldReadThem)
{
    // The name comes back as the statement spells it, and the first one counts: "PG_CATALOG .
    // pg_authid" gives "PG_CATALOG". In E'\'' the backslash keeps the second quote inside the
    // constant; ending it there would make the rest, pg_database included, look like part of
    // another constant.
    struct Case {
        const char *sql;
        const char *named; // the name found; "" for none
    } cases[] = {
        {"select datname from pg_database", "pg_database"},
        {"select rolname from \"pg_roles\"", "pg_roles"},
        {"select * from PG_CATALOG . pg_authid", "PG_CATALOG"},
        {"select role_name from information_schema.enabled_roles", "information_schema"},
        {"select n::regrole from generate_series(1, 20000) n", "regrole"},
        {"select to_regrole('postgres')", "to_regrole"},
        {"select has_database_privilege('other', 'connect')", "has_database_privilege"},
        {"select query_to_xml('select 1', true, true, '')", "query_to_xml"},
        {"select ts_stat('select 1')", "ts_stat"},
        {"select set_config('standard_conforming_strings', 'off', false)", "set_config"},
        {"select lo_from_bytea(0, 'x')", "lo_from_bytea"},
        {"select pg_/**/database", "pg_"},
        {"select * from U&\"pg\\005fdatabase\"", "U&\""},
        // An escape string ends where PostgreSQL ends it, not at its first quote.
        {"select E'\\'', datname from pg_database --'", "pg_database"},
        {"select e'it''s', 1 from pg_roles", "pg_roles"},
        {"select $$ a $$, datname from pg_database", "pg_database"},
        {"select $1 from pg_roles", "pg_roles"},
        // Names inside constants and comments are no names.
        {"select id, name from goods where name like '%pg_database%'", ""},
        {"select 'it''s pg_roles' -- pg_database\n from goods", ""},
        {"select 1 /* pg_roles /* nested */ pg_user */ from goods", ""},
        {"select $tag$ pg_database $x$ $tag$ from goods", ""},
        {"select E'\\\\' from goods", ""},
        {"select x'ff', n'pg_x', u&'pg_x' from goods", ""},
        {"select \"name\", lsprice from goods", ""},
        {"select count(*) from maincheck, detailcheck where maincheck.id = detailcheck.checkid", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ServerObjectNamed(QString::fromUtf8(c.sql)), QString::fromUtf8(c.named)) << c.sql;
}

} // namespace catalog_names_test
