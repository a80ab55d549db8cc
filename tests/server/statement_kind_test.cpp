/*
 * Checks how SQL text is classified by its first word, once whitespace and comments are passed
 * over. One table asks whether a statement is of a given kind, with an expected answer for each
 * engine, as the engines end block comments differently. A second test asks the looser question
 * whether the text starts like a statement at all.
 */
#include "server/session/statement_kind.h"

#include <gtest/gtest.h>

namespace statement_kind_test {

using namespace kalvo::server;
using kalvo::db::Engine;

TEST(StatementKind, ReadsTheFirstWordAsEachEngineDoes)
{
    struct Case {
        const char *sql;
        StatementKind kind;
        bool sqlite;
        bool postgres;
    } cases[] = {
        {"select * from goods", StatementKind::Read, true, true},
        {"  -- note\n /* x */ WITH a AS (select 1) select * from a", StatementKind::Read, true, true},
        {"update goods set name='x'", StatementKind::Read, false, false},
        {"delete from customerbl where customerid=3", StatementKind::Write, true, true},
        {"select 1", StatementKind::Write, false, false},
        {"pragma writable_schema=1", StatementKind::Write, false, false},
        {"begin", StatementKind::Write, false, false},
        {"lock table maincheck", StatementKind::Write, false, false},
        {"", StatementKind::Read, false, false},
        {"/* unterminated select 1", StatementKind::Read, false, false},
        // PostgreSQL nests block comments, SQLite ends one at the first "*/".
        {"/* /* */ select 1 */ set role none", StatementKind::Read, true, false},
        {"/* /* */ drop table goods; */ select 1", StatementKind::Read, false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsStatementOf(c.sql, c.kind, Engine::SQLite), c.sqlite) << c.sql;
        EXPECT_EQ(IsStatementOf(c.sql, c.kind, Engine::PostgreSQL), c.postgres) << c.sql;
    }
}

// A word that begins no statement is told apart from a statement of the other kind.
TEST(StatementKind, AMisspeltStatementStartsNone)
{
    for (const char *sql :
         {"select 1", " /* x */ UPDATE goods set name='x'", "drop table goods", "pragma x", "values (1)"})
        EXPECT_TRUE(StartsAsStatement(sql, Engine::SQLite)) << sql;
    // The whole word has to match, so selectx is none, and an opening bracket before select is no
    // word.
    for (const char *sql : {"SELEC 1", "", "1", "/* select */ selectx 1", "(select 1)"})
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL})
            EXPECT_FALSE(StartsAsStatement(sql, engine)) << sql;
}

} // namespace statement_kind_test
