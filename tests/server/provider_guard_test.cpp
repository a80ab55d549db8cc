#include "server/session/provider_guard.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace kalvo::server;

TEST(ProviderGuard, AcceptsOneReadOrOneWrite)
{
    const char *reads[] = {
        "select * from goods",
        "  SELECT id,name FROM customer where name like '%;%' ;  ",
        "select count(*) from maincheck -- a comment; drop table x\n",
        "select 'it''s; fine', \"name\" from goods /* ; */",
        "select * from userright where userid=2",
    };
    for (const char *sql : reads)
        EXPECT_EQ(RefusalOf(sql, SqlUse::Read), "") << sql;
    const char *writes[] = {
        "update goods set name='a;b' where id=1",
        "insert into systemset (id,mkey) values (5,'x');",
        "delete from customerbl where customerid=3",
        "update userinfo set store='总店', sell='' where id=2",
    };
    for (const char *sql : writes)
        EXPECT_EQ(RefusalOf(sql, SqlUse::Write), "") << sql;
}

TEST(ProviderGuard, RefusesWhatIsNotAllowed)
{
    struct Case {
        const char *sql;
        SqlUse use;
    } cases[] = {
        {"select 1; select 2", SqlUse::Read},
        {"select 1; drop table goods", SqlUse::Read},
        {"", SqlUse::Read},
        {";", SqlUse::Read},
        {"drop table goods", SqlUse::Write},
        {"create table x (a int)", SqlUse::Write},
        {"alter table goods add column y text", SqlUse::Write},
        {"pragma writable_schema=1", SqlUse::Write},
        {"attach database 'x' as y", SqlUse::Write},
        {"update goods set name='x'", SqlUse::Read},
        {"select * into newtable from goods", SqlUse::Read},
        {"select f_password from userinfo", SqlUse::Read},
        {"select id from userinfo where F_PASSWORD like 'a%'", SqlUse::Read},
        {"select \"f_password\" from userinfo", SqlUse::Read},
        {"update userinfo set f_password='' where id=1", SqlUse::Write},
        {"update userright set ifhave='true'", SqlUse::Write},
        {"insert into RIGHTINFO (id,name) values (999,'x')", SqlUse::Write},
        {"delete from userright", SqlUse::Write},
        {"select 1", SqlUse::Write},
        {"update goods set name=$$a;$$ where id=1; delete from goods", SqlUse::Write},
    };
    for (const Case &c : cases)
        EXPECT_NE(RefusalOf(c.sql, c.use), "") << c.sql;
}
