// writeuserinfo and userright through the real protocol: operators, their
// rights and their rights scope.

#include "platform/remote/remote_error.h"
#include "tests/support/server_method_test.h"

#include <thread>

namespace operators_and_rights_test {

using namespace kalvo;

// Manages operators and their rights through writeuserinfo and userright, and reads the userinfo
// and userright tables back to check the outcome. Tests call as the super user through Call or
// Rights, and as an ordinary operator through the client that Operator returns. Rights sends
// pipe-separated name=value items with an optional limit, and RowsOf turns the stored rows back
// into the same form for comparison. User 1 is the super user, whose account and rights these
// methods refuse to change.
class OperatorsAndRightsTest : public test::ServerMethodTest
{
protected:
    QString Rights(qint64 user, const QString &items, const QString &limit = {})
    {
        return Call("userright", {QString::number(user), items, limit});
    }
    // "right=ifhave" of the user's rows, by right id.
    QStringList RowsOf(qint64 user)
    {
        QStringList rows;
        for (const db::Row &row : Rows("SELECT rightinfo.name, userright.ifhave FROM userright, rightinfo "
                                       "WHERE userright.rightid = rightinfo.id AND userright.userid = ? "
                                       "ORDER BY rightinfo.id",
                                       {user}))
            rows << row.text(0) + u'=' + row.text(1);
        return rows;
    }
};

TEST_P(OperatorsAndRightsTest, OperatorsAreAddedOnceAndTheSuperUserStays)
{
    EXPECT_EQ(Call("writeuserinfo", {"添加", "001|张三"}), "true");
    EXPECT_EQ(Call("writeuserinfo", {"添加", "001|张三"}), "此用户已经存在。");
    EXPECT_EQ(Count("userinfo", "name = '张三'"), 1);
    EXPECT_EQ(Text("SELECT number FROM userinfo WHERE name = '张三'"), "001");
    EXPECT_EQ(Call("writeuserinfo", {"删除", "1"}), "超级用户不能被删除。");
    // An id that is not a number gives the general failure text, while an action the method does
    // not know gives an empty reply.
    EXPECT_EQ(Call("writeuserinfo", {"删除", "x"}), "操作失败。");
    EXPECT_EQ(Call("writeuserinfo", {"改名", "1"}), "");

    // Two connections adding one name at once: one operator.
    const auto add = [&](QString &reply) { reply = server_->logIn()->call("writeuserinfo", {"添加", "002|李四"}); };
    QString first, second;
    std::thread a(add, std::ref(first)), b(add, std::ref(second));
    a.join();
    b.join();
    EXPECT_EQ(Count("userinfo", "name = '李四'"), 1) << first.toStdString() << " " << second.toStdString();

    const qint64 zhang = OperatorId("张三");
    // Rights are granted first so that the deletion has userright rows to remove along with the
    // operator.
    ASSERT_EQ(Rights(zhang, "进货单录入权限=true|销售打折权限=true", "0.8"), "true");
    EXPECT_EQ(Call("writeuserinfo", {"删除", QString::number(zhang)}), "true");
    EXPECT_EQ(Count("userinfo", "id = ?", {zhang}) + Count("userright", "userid = ?", {zhang}), 0);
}

TEST_P(OperatorsAndRightsTest, OnlyTheSuperUserManagesOperators)
{
    auto clerk = Operator("店员", "进货单录入权限=true");
    const QString refusal = "只有超级用户才有此项操作的权限。";
    EXPECT_EQ(clerk->call("writeuserinfo", {"添加", "003|王五"}), refusal);
    EXPECT_EQ(clerk->call("writeuserinfo", {"删除", QString::number(OperatorId("店员"))}), refusal);
    EXPECT_EQ(clerk->call("userright", {QString::number(OperatorId("店员")), "系统配置权限=true", ""}), refusal);
    // The two operators are the super user and the clerk, so neither the refused addition nor the
    // refused deletion took effect.
    EXPECT_EQ(Count("userinfo"), 2);
    EXPECT_EQ(Rights(1, "系统配置权限=false"), "超级用户具有所有的权限。");
    EXPECT_EQ(Count("userright", "userid = 1"), 0);
}

TEST_P(OperatorsAndRightsTest, RightsAreGrantedAndRevokedByName)
{
    ASSERT_EQ(Call("writeuserinfo", {"添加", "001|张三"}), "true");
    const qint64 user = OperatorId("张三");
    // Unknown names, an empty name and an item without an equals sign are skipped and the call
    // still succeeds. The supplier right is listed as true and later as false, yet the row ends as
    // true, so the last item does not win within one call.
    ASSERT_EQ(
        Rights(user, "进货单录入权限=false|供货商录入权限=true|没有的权限=true|=true|无等号|供货商录入权限=false"),
        "true");
    EXPECT_EQ(RowsOf(user), (QStringList{"供货商录入权限=true"})); // revoking an ungranted right makes no row
    // Only the text "true" grants: the "yes" leaves no row behind, as the list below shows.
    ASSERT_EQ(Rights(user, "供货商录入权限=true|零售客户录入权限=yes"), "true");
    // Revoking a right that was granted earlier keeps its row and sets it to false.
    ASSERT_EQ(Rights(user, "供货商录入权限=false"), "true");
    ASSERT_EQ(Rights(user, "销售打折权限=true", "0.85"), "true");
    EXPECT_EQ(RowsOf(user), (QStringList{"供货商录入权限=false", "销售打折权限=true"}));
    ASSERT_EQ(Rights(user, "销售打折权限=false", ""), "true"); // the limit is kept
    EXPECT_EQ(Text("SELECT f_param FROM userright, rightinfo WHERE userright.rightid = rightinfo.id "
                   "AND userright.userid = ? AND rightinfo.name = '销售打折权限'",
                   {user}),
              "0.85");
    ASSERT_EQ(Rights(user, "供货商录入权限=true"), "true");
    // Granting again reuses the revoked row, so the user still has two rows and not three.
    EXPECT_EQ(Count("userright", "userid = ?", {user}), 2);
    EXPECT_EQ(Rights(999, "供货商录入权限=true"), "false");
    EXPECT_THROW(Call("userright", {"abc", "", ""}), remote::RemoteError);
}

TEST_P(OperatorsAndRightsTest, TheRightsScopeIsSetByTheSuperUser)
{
    auto clerk = Operator("店员", "销售单录入权限=true");
    const QString id = QString::number(OperatorId("店员"));
    // The items are the operator's id, the store and the kind of sale, in that order.
    const auto scope = [&](remote::Client &client, const QStringList &items) {
        return client.call("writeuserinfo", {"权限范围", WritePipeList(items)});
    };
    const auto scopeOf = [&] { return Text("SELECT store || '/' || sell FROM userinfo WHERE id = ?", {id}); };
    EXPECT_EQ(scope(*admin_, {id, "一店", "批发"}), "true");
    EXPECT_EQ(scopeOf(), "一店/批发");
    // The scope keeps him from retail bills.
    EXPECT_EQ(clerk->call("writecheckinfo",
                          {"零售单录入", "添加", "0", test::Fields({{"djtype", "零售单"}}), "", "false", "false"}),
              "对不起，您没有零售的权限。");

    EXPECT_EQ(scope(*clerk, {id, "", ""}), "只有超级用户才有此项操作的权限。");
    EXPECT_EQ(scope(*admin_, {"1", "", "批发"}), "超级用户具有所有的权限。");
    // The refused lists are, in turn, an unknown kind of sale, a missing field, an id that is no
    // number and an id that does not exist.
    for (const QStringList &items :
         {QStringList{id, "", "全部"}, QStringList{id, ""}, QStringList{"x", "", ""}, QStringList{"999", "", ""}})
        EXPECT_EQ(scope(*admin_, items), "操作失败。") << items.join(u'|').toStdString();
    EXPECT_EQ(scopeOf(), "一店/批发");
    EXPECT_EQ(Text("SELECT COALESCE(store, '') || COALESCE(sell, '') FROM userinfo WHERE id = 1"), "");

    EXPECT_EQ(scope(*admin_, {id, "", ""}), "true");
    // Empty fields lift the scope and are stored as empty text; a NULL in either column would make
    // the joined text NULL and lose the slash.
    EXPECT_EQ(scopeOf(), "/");
}

INSTANTIATE_TEST_SUITE_P(Engines, OperatorsAndRightsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace operators_and_rights_test
