// The client's right check against a real server, and the right names that
// commands form from captions.

#include "client/shell/remote_data.h"
#include "client/shell/rights.h"
#include "common/replies.h"
#include "tests/client/shell_fixture.h"

using namespace kalvo;
using client::RightRule;

namespace {

class RightsTest : public test::ShellFixture
{
protected:
    void logIn(const QString &name, const QString &password)
    {
        data_.connectToServer(QStringLiteral("127.0.0.1"), server_.port());
        ASSERT_EQ(data_.call(QStringLiteral("login"), {name, password}), reply::kTrue);
    }
};

TEST_F(RightsTest, AnOperatorHoldsExactlyTheRightsGrantedTrue)
{
    addOperator(2, QStringLiteral("张三"), QStringLiteral("pw2"), {},
                {{QStringLiteral("测试甲权限"), QStringLiteral("true")},
                 {QStringLiteral("测试乙权限"), QStringLiteral("false")},
                 {QStringLiteral("测试丙权限"), QString()},
                 {QStringLiteral("测试丁权限"), QStringLiteral("TRUE")},
                 {client::kCostRight, QStringLiteral("false")}});
    logIn(QStringLiteral("张三"), QStringLiteral("pw2"));
    struct Case {
        QString right;
        bool show;
        bool holds;
        bool told;
    };
    const QList<Case> cases = {
        {QStringLiteral("测试甲权限"), true, true, false},   {QStringLiteral("测试乙权限"), true, false, true},
        {QStringLiteral("测试乙权限"), false, false, false}, {QStringLiteral("测试丙权限"), true, false, false},
        {QStringLiteral("测试丁权限"), true, false, false},  {QStringLiteral("没有的权限"), true, false, true},
        {QStringLiteral("没有的权限"), false, false, false}, {client::kCostRight, true, false, false},
    };
    for (const Case &c : cases) {
        prompter_.clear();
        EXPECT_EQ(client::HasRight(data_, QStringLiteral("张三"), c.right, c.show), c.holds) << c.right.toStdString();
        EXPECT_EQ(prompter_.texts(), c.told ? QStringList{client::kNoRightMessage} : QStringList())
            << c.right.toStdString();
    }
}

TEST_F(RightsTest, NamesWithQuotesAreFoundLikeAnyOther)
{
    addOperator(3, QStringLiteral("O'Neil"), QStringLiteral("pw3"), {},
                {{QStringLiteral("King's权限"), QStringLiteral("true")}});
    logIn(QStringLiteral("O'Neil"), QStringLiteral("pw3"));
    EXPECT_TRUE(client::HasRight(data_, QStringLiteral("O'Neil"), QStringLiteral("King's权限"), true));
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

// Fails the test on any read: the super user's check must not read.
class NoReads : public client::RemoteData
{
public:
    QString call(const QString &, const QStringList &) override { return Fail<QString>(); }
    db::RowSet open(int, const QString &) override { return Fail<db::RowSet>(); }
    qint64 execute(int, const QString &) override { return Fail<qint64>(); }
    remote::ApplyResult apply(int, const remote::ApplyRequest &) override { return Fail<remote::ApplyResult>(); }

private:
    template <class T>
    T Fail()
    {
        ADD_FAILURE() << "the server was asked";
        return {};
    }
};

TEST(Rights, TheSuperUserHoldsEveryRightWithoutARead)
{
    NoReads data;
    EXPECT_TRUE(client::HasRight(data, QStringLiteral("超级用户"), QStringLiteral("任何不存在的权限"), true));
}

TEST(Rights, CommandsFormTheirRightNamesFromCaptions)
{
    struct Case {
        RightRule rule;
        QString caption;
        QString name;
    };
    const QList<Case> cases = {
        {RightRule::Caption, QStringLiteral("物价管理"), QStringLiteral("物价管理权限")},
        {RightRule::CaptionEntry, QStringLiteral("会计科目"), QStringLiteral("会计科目录入权限")},
        {RightRule::CaptionCutEntry, QStringLiteral("零售客户信息"), QStringLiteral("零售客户录入权限")},
        {RightRule::CaptionCutEntry, QStringLiteral("职员信息"), QStringLiteral("职员录入权限")},
        {RightRule::CaptionQuery, QStringLiteral("资产负债表（平衡表）"),
         QStringLiteral("资产负债表（平衡表）查询权限")},
        {RightRule::CaptionManage, QStringLiteral("业务模板"), QStringLiteral("业务模板管理权限")},
        {RightRule::None, QStringLiteral("类别信息"), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(client::RightName({c.rule, {}, true}, c.caption), c.name) << c.caption.toStdString();
    EXPECT_EQ(
        client::RightName({RightRule::Fixed, QStringLiteral("导出数据给分店"), true}, QStringLiteral("导出数据到分店")),
        QStringLiteral("导出数据给分店"));
}

} // namespace
