// The bounds of logged-in connections through the real protocol: per
// operator, per address and in all, with the slots only the super user may
// take; a refused login leaves its session not logged in.

#include "common/right_names.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/server_method_test.h"

namespace logged_in_connections_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::test::LoopbackAddress;
using remote::test::RawPeer;

using kalvo::kSuperUser;

class LoggedInConnectionsTest : public test::ServerMethodTest
{
protected:
    // A connection from 127.0.0.`machine` that tried to log in as `name`; its reply in `reply`.
    std::unique_ptr<RawPeer> Login(int machine, const QString &name, QString &reply)
    {
        auto peer = std::make_unique<RawPeer>(server_->identity(), server_->port(), LoopbackAddress(machine));
        reply = peer->call(u"login"_s, {name, name == kSuperUser ? test::kTestPassword : u"pw"_s});
        return peer;
    }
    // A logged-in connection; the test fails when the login is refused.
    std::unique_ptr<RawPeer> LoggedIn(int machine, const QString &name)
    {
        QString reply;
        auto peer = Login(machine, name, reply);
        EXPECT_EQ(reply, u"true"_s) << name.toStdString() << " from machine " << machine;
        return peer;
    }
    // A login refused with `refusal`, whose session then serves only what comes before a login.
    void ExpectRefused(int machine, const QString &name, const QString &refusal)
    {
        QString reply;
        const auto peer = Login(machine, name, reply);
        EXPECT_EQ(reply, refusal) << name.toStdString() << " from machine " << machine;
        EXPECT_EQ(peer->call(u"setparam"_s, {WritePipeList({name, u"2026-12-14"_s})}), u"请先登录。"_s);
    }
};

TEST_P(LoggedInConnectionsTest, EachBoundRefusesTheLoginBeyondItAndTheSuperUserStillGetsIn)
{
    server_->setLimits({.maxConnections = 10, .maxPerOperator = 3, .maxPerAddress = 4, .superUserReserve = 2});
    // Each from 127.0.0.1 (as the super user's client): three operators, one connection each.
    const std::unique_ptr<remote::Client> clients[] = {Operator("甲", ""), Operator("乙", ""), Operator("丙", "")};
    std::vector<std::unique_ptr<RawPeer>> kept;
    for (const char *name : {"甲", "甲", "乙", "乙"})
        kept.push_back(LoggedIn(2, name));
    ExpectRefused(3, "甲", u"该操作员的连接数已达上限（3个）。"_s);
    ExpectRefused(2, "丙", u"该地址的连接数已达上限（4个）。"_s);
    kept.push_back(LoggedIn(3, "丙"));
    ExpectRefused(4, "丙", u"服务器连接数已满，请稍后再试。"_s);

    // Eight of ten connections are operators', the ninth the super user's
    // first; the tenth he takes, also from an address at its bound.
    kept.push_back(LoggedIn(2, kSuperUser));

    // A connection that ends gives its slot back.
    kept.front()->close();
    ASSERT_TRUE(remote::test::WaitUntil([&] { return server_->connectionCount() == 9; }));
    kept.push_back(LoggedIn(4, "丙"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LoggedInConnectionsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace logged_in_connections_test
