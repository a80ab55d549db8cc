// The server through the real protocol: login, account sets per connection,
// the providers and their refusals.

#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/db/failure_text.h"
#include "platform/remote/remote_error.h"
#include "platform/secrets/passwords.h"
#include "server/server_admin.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/test_databases.h"
#include "tests/support/test_server.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace server_protocol_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::ErrorKind;
using remote::RemoteError;

// The kind of the RemoteError that `work` throws, or nullopt.
std::optional<ErrorKind> ErrorKindOf(const std::function<void()> &work)
{
    // Catches RemoteError only: an exception of another type passes through and fails the test by
    // itself instead of being read as a refusal.
    try {
        work();
    } catch (const RemoteError &e) {
        return e.kind();
    }
    // An empty optional equals no ErrorKind, so an EXPECT_EQ against a kind also fails when the
    // work went through without an error.
    return std::nullopt;
}

// Each test gets a server of its own on the engine given as parameter. Tests act as clients
// through it and use Database() to prepare or inspect rows behind the protocol's back.
class ServerProtocolTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        server_ = std::make_unique<test::TestServer>(GetParam());
    }
    // Opens a new connection straight to the database of the set that is enabled at the moment of
    // the call, so no login or provider rule applies to it. The set is dereferenced unchecked: one
    // must be enabled.
    db::Connection Database()
    {
        const auto set = server_->app().settings().enabledAccountSet();
        return db::Connection(server_->app().settings().accountSetConnection(set->code));
    }
    std::unique_ptr<test::TestServer> server_;
};

TEST_P(ServerProtocolTest, LoginSetparamAndProviders)
{
    auto client = server_->logIn();
    const auto set = server_->app().settings().enabledAccountSet();
    EXPECT_EQ(client->call("setparam", {"超级用户|2026-12-14"}), set->code + "|" + set->name);
    if (GetParam() == db::Engine::SQLite) {
        // The code and name are fixed values only on SQLite; on the other engine the test compares
        // with whatever the settings hold.
        EXPECT_EQ(set->code + "|" + set->name, "common|默认帐套");
    }
    const db::RowSet subjects = client->open(1, "select name from subject order by id");
    // Asserted rather than expected, because the next check reads row 0.
    ASSERT_EQ(subjects.size(), 25);
    EXPECT_EQ(subjects[0].text(u"name"), "现金");
    // Setting the value to itself leaves the data as it was, yet the matched row still counts,
    // hence the 1.
    EXPECT_EQ(client->execute(2, "update t_blob set f_value = f_value where f_name = '职员类别'"), 1);
}

// Numbers 1 to `count` with a text, made by the statement itself, on either engine.
QString Numbers(int count, const QString &columns)
{
    // The recursion starts at 1 and adds a row while x is below the count: 3 gives 1, 2, 3. A
    // count below 1 still gives the one starting row. The columns are put in last, so a percent
    // sign in them is not taken for a placeholder.
    return u"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) SELECT %2 FROM n"_s.arg(count)
        .arg(columns);
}

// A read's rows reach the client in parts while its statement steps; every
// part without a column named as the password.
TEST_P(ServerProtocolTest, AReadArrivesWholeWithItsColumnsAndNoPasswordColumn)
{
    auto client = server_->logIn();
    // Three columns are selected and two must arrive. The alias is in mixed case, which SQLite
    // keeps and PostgreSQL folds to lower case, so the column has to be recognised whatever its
    // case.
    const db::RowSet many = client->open(1, Numbers(200000, u"x, 'secret' AS F_Password, 'memo' || x AS memo"_s));
    ASSERT_EQ(many.size(), 200000);
    EXPECT_EQ(many.columnCount(), 2);
    EXPECT_EQ(many.columnIndex(u"f_password"), -1);
    // The first, a middle and the last row show that the parts were joined in order without loss:
    // index 99999 must hold x = 100000 and memo100000.
    for (int i : {0, 99999, 199999}) {
        EXPECT_EQ(many[i].integer(u"x"), i + 1);
        EXPECT_EQ(many[i].text(u"memo"), u"memo%1"_s.arg(i + 1));
    }
    // With no rows at all, the column names must still arrive, and the password column must still
    // be missing from them.
    const db::RowSet empty = client->open(1, "select id, name, 'x' as f_password from goods where 1 = 0");
    EXPECT_TRUE(empty.isEmpty());
    ASSERT_EQ(empty.columnCount(), 2);
    EXPECT_EQ(empty.columns()[1].name, "name");
}

// A statement that fails after the client has had rows of it: the error in
// the user's words takes the place of the rest, and the session goes on.
TEST_P(ServerProtocolTest, AReadThatFailsAfterSomeRowsIsAnErrorInTheUsersWords)
{
    auto client = server_->logIn();
    // Each engine needs its own failing expression. SQLite answers NULL for a division by zero,
    // but abs of the smallest 64-bit integer overflows with an error. On PostgreSQL the divisor is
    // x - x, not a plain 0, because a constant division could fail while the statement is planned,
    // before any row is sent.
    const QString failing = GetParam() == db::Engine::SQLite ? u"abs(-9223372036854775807 - 1)"_s : u"1 / (x - x)"_s;
    qint64 received = 0;
    try {
        // Rows 1 to 249999 are good and row 250000 raises the error, so much of the result has
        // been produced by then.
        client->open(1, Numbers(300000, u"x, CASE WHEN x < 250000 THEN x ELSE %1 END AS y"_s.arg(failing)),
                     [&](qint64 rows) { received = rows; });
        ADD_FAILURE() << "no error";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::ServerError);
        EXPECT_TRUE(db::IsFailureText(e.message())) << e.message().toStdString();
    }
    // Shows that rows had reached the client before the error; without this the test would also
    // pass if the statement failed at once.
    EXPECT_GT(received, 0);
    EXPECT_EQ(client->open(1, Numbers(3, u"x"_s)).size(), 3);
}

// One login attempt: `stored` is written to the database first, then `user` and `typed` are sent,
// and `reply` is the exact answer expected.
struct PasswordCase {
    const char *name;
    QString stored; // in userinfo.f_password of 超级用户
    QString user;
    QString typed;
    QString reply;
};

// Only the Argon2id hash of the typed password logs in. The one case that
// logs in comes first: each failure after it slows the next attempt.
TEST_P(ServerProtocolTest, OnlyTheHashOfTheTypedPasswordLogsIn)
{
    const QString longest = QString(341, u'密') + u'a'; // 1,024 bytes of UTF-8 in 342 characters
    // One byte more, 1,025 in all. Its case stores the hash of this very text, so the password
    // matches and only its length can be the reason for the refusal.
    const QString tooLong = longest + u'b';
    // A wrong password and an unknown operator expect the same reply, so the answer does not tell
    // which names exist.
    const QList<PasswordCase> cases = {
        {"a password of 1,024 bytes", secrets::HashPassword(longest), "超级用户", longest, "true"},
        {"a wrong password", secrets::HashPassword("secret"), "超级用户", "wrong", "密码不正确，请重新输入。"},
        {"an unknown operator", secrets::HashPassword("secret"), "无此人", "secret", "密码不正确，请重新输入。"},
        {"an empty stored password", "", "超级用户", "", "该操作员尚未设置密码，请在服务器上设置。"},
        {"a readable stored password", "old", "超级用户", "old", "该操作员尚未设置密码，请在服务器上设置。"},
        {"a password over 1,024 bytes", secrets::HashPassword(tooLong), "超级用户", tooLong,
         "密码不正确，请重新输入。"},
    };
    // All cases share this connection, so a refused login must leave it able to try again.
    auto client = server_->connect();
    for (const PasswordCase &c : cases) {
        SCOPED_TRACE(c.name);
        Database().execute("UPDATE userinfo SET f_password = ? WHERE id = 1", {c.stored});
        EXPECT_EQ(client->call("login", {c.user, c.typed}), c.reply);
        // A login attempt must not rewrite what is stored: the readable "old", for example, stays
        // as it is and is not replaced by a hash.
        EXPECT_EQ(Database().query("SELECT f_password FROM userinfo WHERE id = 1").first().text(0), c.stored);
    }
}

TEST_P(ServerProtocolTest, AnOperatorWithoutAPasswordIsToldSoAndNoTryCounts)
{
    Database().execute("UPDATE userinfo SET f_password = '' WHERE id = 1");
    auto client = server_->connect();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(client->call("login", {"超级用户", "guess"}), "该操作员尚未设置密码，请在服务器上设置。");
    // An empty answer means that the password was set; any other text is the reason why not.
    ASSERT_EQ(server::SetOperatorPassword(server_->app().settings(), {}, "超级用户", "secret"), "");
    // Capturing starts after the four refused tries and before the login, so the messages searched
    // below belong to that login.
    const remote::test::LogCapture log("kalvo.login");
    EXPECT_EQ(client->call("login", {"超级用户", "secret"}), "true");
    // Counted failures would have made this attempt wait for its name's turn.
    EXPECT_TRUE(log.messages().filter(u" waited "_s).isEmpty()) << log.messages().join(u'\n').toStdString();
}

TEST_P(ServerProtocolTest, BeforeLoginOnlyTheLoginMethodsAreServed)
{
    auto client = server_->connect();
    EXPECT_FALSE(client->call("getzt").isEmpty());
    EXPECT_EQ(client->call("companyname"), "");
    EXPECT_EQ(ReadPipeList(client->call("operatorlist")), (QStringList{"1", "0000", "超级用户"}));
    // Refused, and not Lost: the server answers each of these calls and keeps the connection,
    // which the login at the end relies on.
    EXPECT_EQ(ErrorKindOf([&] { client->open(1, "select name from subject"); }), ErrorKind::Refused);
    EXPECT_EQ(ErrorKindOf([&] { client->call("setparam", {"超级用户|2026-12-14"}); }), ErrorKind::Refused);
    EXPECT_EQ(ErrorKindOf([&] { client->execute(1, "update subject set number='x'"); }), ErrorKind::Refused);
    EXPECT_EQ(client->call("login", {"超级用户", "secret"}), "true"); // the connection is still usable
}

TEST_P(ServerProtocolTest, ProvidersRefuseWhatIsNotTheirs)
{
    auto client = server_->logIn();
    // None of these may run for a logged-in client, 超级用户 included. The last one puts a delete
    // behind a harmless select, so looking at the first word is not enough.
    for (const char *sql :
         {"update userright set ifhave='true'", "delete from rightinfo", "update userinfo set f_password='' where id=1",
          "drop table goods", "select 1; delete from goods"})
        EXPECT_EQ(ErrorKindOf([&] { client->execute(1, sql); }), ErrorKind::Refused) << sql;
    EXPECT_EQ(ErrorKindOf([&] { client->call("nosuchmethod"); }), ErrorKind::Refused);
    EXPECT_EQ(ErrorKindOf([&] { client->call("getzt", {"extra"}); }), ErrorKind::Refused);
    // ServerError, not Refused: reading goods is allowed, and it is the database that fails on the
    // unknown column.
    EXPECT_EQ(ErrorKindOf([&] { client->open(1, "select nosuchcolumn from goods"); }), ErrorKind::ServerError);
    EXPECT_EQ(client->call("getzt").isEmpty(), false); // still served after the errors
}

TEST_P(ServerProtocolTest, ApplyGivesIdsAndNeedsExactlyOneRow)
{
    auto client = server_->logIn();
    // Gives the double delete below one row that exists.
    Database().execute("INSERT INTO systemparam (id, mkey, pname) VALUES (1, '民族', '汉族')");
    // One insert carries id 0 and the other no id at all; both must be given a real id by the
    // server, the second following the first.
    remote::ApplyRequest insert{"systemset", "id", {}};
    insert.changes << remote::ApplyChange{remote::ApplyChange::Insert,
                                          {},
                                          {{"id", 0}, {"mkey", "日期录入"}, {"name", "起始日期"}}}
                   << remote::ApplyChange{remote::ApplyChange::Insert,
                                          {},
                                          {{"mkey", "日期录入"}, {"name", "终止日期"}, {"f_value", QVariant()}}};
    const QList<qint64> ids = client->apply(1, insert).insertedIds;
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids[1], ids[0] + 1);
    remote::ApplyRequest update{
        "systemset", "id", {{remote::ApplyChange::Update, ids[1], {{"f_value", "2026-12-31"}}}}};
    client->apply(1, update);
    EXPECT_EQ(client->open(1, u"select f_value from systemset where id = %1"_s.arg(ids[1]))[0].text(0), "2026-12-31");

    remote::ApplyRequest missing{"systemset", "id", {{remote::ApplyChange::Update, 99999, {{"f_value", "x"}}}}};
    EXPECT_EQ(ErrorKindOf([&] { client->apply(1, missing); }), ErrorKind::ServerError);
    // The first delete finds its row and the second does not. Both belong to one request, so the
    // first must be undone as well.
    remote::ApplyRequest both{
        "systemparam", "id", {{remote::ApplyChange::Delete, 1, {}}, {remote::ApplyChange::Delete, 99, {}}}};
    EXPECT_EQ(ErrorKindOf([&] { client->apply(1, both); }), ErrorKind::ServerError);
    EXPECT_EQ(client->open(1, "select id from systemparam").size(), 1); // the failed apply changed nothing
    remote::ApplyRequest rights{"userright", "id", {{remote::ApplyChange::Insert, {}, {{"userid", 2}}}}};
    EXPECT_EQ(ErrorKindOf([&] { client->apply(1, rights); }), ErrorKind::Refused);
    // Here the key is a text column, f_name, and the value holds a line break; the apply must
    // accept both.
    remote::ApplyRequest tree{
        "t_blob", "f_name", {{remote::ApplyChange::Update, "职员类别", {{"f_value", "销售部\r\n"}}}}};
    client->apply(3, tree);
}

TEST_P(ServerProtocolTest, EachConnectionKeepsItsOwnAccountSet)
{
    // The process id in the code keeps test runs at the same time on one database server from
    // sharing a database.
    ASSERT_EQ(server_->app().accountSets().create("第二帐套", u"second_%1"_s.arg(QCoreApplication::applicationPid()),
                                                  "other"),
              "");
    const auto second = server_->app().settings().findAccountSet("第二帐套");
    auto a = server_->logIn();
    auto b = server_->logIn();
    // Changing the set ends the login of this connection: the operator of the new set has another
    // password, "other", and must give it.
    EXPECT_EQ(a->call("setzt", {"第二帐套"}), "true");
    EXPECT_EQ(ErrorKindOf([&] { a->call("setparam", {"超级用户|2026-12-14"}); }),
              ErrorKind::Refused); // must log in again
    EXPECT_EQ(a->call("login", {"超级用户", "other"}), "true");
    EXPECT_EQ(a->call("setparam", {"超级用户|2026-12-14"}), second->code + "|第二帐套");
    const auto first = server_->app().settings().enabledAccountSet();
    // The other connection stays logged in on the first set and needs no new login.
    EXPECT_EQ(b->call("setparam", {"超级用户|2026-12-14"}), first->code + "|" + first->name);
    // An unknown set is answered with an empty text and leaves the connection on the second set,
    // which is why removing that set is refused next.
    EXPECT_EQ(a->call("setzt", {"没有的帐套"}), "");
    EXPECT_NE(server_->app().accountSets().remove("第二帐套"), ""); // a connection has it open
}

TEST_P(ServerProtocolTest, AConnectionWhoseSetCannotOpenEndsAlone)
{
    // Logged in before the setting is broken, to show at the end that a running session is not
    // affected.
    auto open = server_->logIn();
    // The enabled set now points at a database that does not exist.
    server_->app().settings().withSettings(
        [](db::Connection &c) { c.execute("UPDATE systemset SET f_value = 'missingset' WHERE mkey = '帐套设置'"); },
        true);
    // Connecting itself is expected to work; the bad set shows only in the first call, which finds
    // the connection lost.
    auto late = server_->connect();
    try {
        late->call("getzt");
        FAIL() << "the session started";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Lost);
        EXPECT_EQ(e.message(), "帐套设置不正确，系统将自动关闭，请重新进入系统。");
    }
    EXPECT_EQ(open->open(1, "select id from subject where id = 1").size(), 1);
}

TEST_P(ServerProtocolTest, ASetMadeAgainUnderItsCodeIsCheckedAgain)
{
    // The session is closed at once so that it does not hold the database that is dropped below.
    server_->logIn().reset(); // the set is found whole once
    const auto set = server_->app().settings().enabledAccountSet();
    const db::ConnectionSettings database = server_->app().settings().accountSetConnection(set->code);
    db::DropDatabase(database);
    db::CreateEmptyDatabase(database); // the same code, a database without tables
    auto late = server_->connect();
    try {
        late->call("getzt");
        FAIL() << "the session started on a set without tables";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.message(), "帐套设置不正确，系统将自动关闭，请重新进入系统。");
    }
}

TEST_P(ServerProtocolTest, PasswordsAreSetByTheirOwnersOrTheSuperUser)
{
    // No password is given here, so 张三 can log in only after the super user has set one.
    Database().execute("INSERT INTO userinfo (id, number, name) VALUES (2, '001', '张三')");
    auto admin = server_->logIn();
    EXPECT_EQ(admin->call("setpassword", {"张三", ""}), "密码不能为空。");
    EXPECT_EQ(admin->call("setpassword", {"张三", "zs"}), "true");
    auto zhang = server_->logIn("张三", "zs");
    EXPECT_EQ(zhang->call("setpassword", {"超级用户", "x"}), "只有超级用户才有此项操作的权限。");
    EXPECT_EQ(zhang->call("setpassword", {"张三", "new"}), "true");
    // A new login with the changed password shows that the owner's change was stored, not just
    // answered with "true".
    EXPECT_NO_THROW(server_->logIn("张三", "new"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerProtocolTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace server_protocol_test
