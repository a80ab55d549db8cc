// The operator of a session is his userinfo id: rights and the super user's
// rules go by that id, never by the name, which only documents record.

#include "common/replies.h"
#include "tests/support/server_method_test.h"

namespace operator_identity_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::Fields;

using kalvo::reply::kOnlySuperUser;

using OperatorIdentityTest = test::ServerMethodTest;

// Renames the super user's row directly in the database and shows that both a session opened
// before and one opened after the rename can still do what is reserved for him. It first checks
// that the methods themselves leave his name alone. The second test swaps the roles and gives his
// old name to an ordinary operator.
TEST_P(OperatorIdentityTest, TheSuperUserKeepsEveryRightUnderAnotherName)
{
    // No method renames.
    EXPECT_EQ(Call("writeuserinfo", {"改名", WritePipeList({"1", "老板"})}), "");
    EXPECT_EQ(Call("writeBaseinfo", {"用户信息录入", "修改", "1", Fields({{"name", "老板"}}), "false"}), "false");
    EXPECT_EQ(Call("writebegininfo", {"用户信息录入", "修改", "1", Fields({{"name", "老板"}}), ""}), "");
    // The replies above differ by method, so the unchanged name is the real proof that none of
    // them wrote it.
    EXPECT_EQ(Text("SELECT name FROM userinfo WHERE id = 1"), "超级用户");

    Execute("UPDATE userinfo SET name = '老板' WHERE id = 1"); // renamed behind the server's back
    auto renamed = server_->logIn("老板", test::kTestPassword);
    int added = 0;
    for (remote::Client *client : {admin_.get(), renamed.get()}) { // logged in before and after the rename
        // Gives 新人1 and 新人2, so the second client does not add a name the first has already used.
        const QString name = u"新人%1"_s.arg(++added);
        EXPECT_EQ(client->call("writeuserinfo", {"添加", WritePipeList({"9", name})}), "true");
        EXPECT_EQ(client->call("userright", {QString::number(OperatorId(name)), "客户清理权限=true", ""}), "true");
        EXPECT_EQ(client->call("khclear"), "true");
        EXPECT_EQ(client->call("setpassword", {name, "pw"}), "true");
    }
    // He cleared customers without a single stored right, so the permission came from his id and
    // not from rows in `userright`.
    EXPECT_EQ(Count("userright", "userid = 1"), 0);
}

TEST_P(OperatorIdentityTest, AnOperatorNamedLikeTheSuperUserHasOnlyHisOwnRights)
{
    // Must come first, so that the old name belongs to one row only when the password is set and
    // the login looks it up.
    Execute("UPDATE userinfo SET name = '老板' WHERE id = 1");
    const qint64 impostor = AddRow("userinfo", {{"number", "007"}, {"name", "超级用户"}});
    ASSERT_EQ(Call("userright", {QString::number(impostor), "客户清理权限=true|销售单录入权限=true", ""}), "true");
    ASSERT_EQ(Call("setpassword", {"超级用户", "pw"}), "true"); // the name now finds his row
    auto client = server_->logIn("超级用户", "pw");

    EXPECT_EQ(client->call("khclear"), "true"); // a right he was given
    // One piece at 10 would come to 10, but the amount is 5. He may enter sales, so the refusal
    // below is about the discount alone.
    const QString discounted = WriteDetailLineList({{{"goodsid", "1"}, {"number", "1"}, {"price", "10"}, {"je", "5"}}});
    struct Case {
        QString method;
        QStringList args;
        QString reply;
    };
    const QList<Case> refused = {
        {"writeuserinfo", {"添加", WritePipeList({"8", "新人"})}, kOnlySuperUser},
        {"writeuserinfo", {"删除", QString::number(impostor)}, kOnlySuperUser},
        {"userright", {QString::number(impostor), "系统配置权限=true", ""}, kOnlySuperUser},
        {"setpassword", {"老板", "x"}, kOnlySuperUser},
        {"xtpz", {""}, "false"},
        {"njc", {}, reply::kNoRight},
        {"writecheckinfo",
         {"零售单录入", "添加", "0", Fields({{"djtype", "零售单"}}), discounted, "false", "false"},
         "对不起，您没有销售打折的权限。"},
    };
    for (const Case &c : refused)
        EXPECT_EQ(client->call(c.method, c.args), c.reply) << c.method.toStdString();
    // The super user and this operator: nobody was added and nobody deleted.
    EXPECT_EQ(Count("userinfo"), 2);
    // Still the two rights granted at the start; his attempt to give himself 系统配置权限 left no row.
    EXPECT_EQ(Count("userright", "userid = ? AND ifhave = 'true'", {impostor}), 2);
    EXPECT_EQ(Count("maincheck"), 0);

    EXPECT_EQ(client->call("setpassword", {"超级用户", "pw2"}), "true"); // his own password
    // The super user's old password still works, so neither password call under the other name
    // reached his row.
    EXPECT_NO_THROW(server_->logIn("老板", test::kTestPassword));
}

INSTANTIATE_TEST_SUITE_P(Engines, OperatorIdentityTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace operator_identity_test
