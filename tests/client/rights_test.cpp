// The client's right check against a real server, and the right names that
// commands form from captions.

#include "client/core/remote_data.h"
#include "client/core/rights.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "tests/client/shell_fixture.h"

namespace rights_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using client::RightRule;

// Adds a login to the shell fixture, so that the rights can be read from the server's own tables
// as a named operator.
class RightsTest : public test::ShellFixture
{
protected:
    // The connection comes first because the login call goes over it. ASSERT_EQ leaves only this
    // helper, so the test body continues even when the login fails.
    void logIn(const QString &name, const QString &password)
    {
        data_.connectToServer(u"127.0.0.1"_s, server_.port());
        ASSERT_EQ(data_.call(u"login"_s, {name, password}), reply::kTrue);
    }
};

TEST_F(RightsTest, AnOperatorHoldsExactlyTheRightsGrantedTrue)
{
    // addOperator creates a rightinfo row for a name it does not find and then a userright row for
    // each entry, so these values are stored as written: the exact word true, the word false, a
    // null and TRUE in capitals.
    addOperator(2, u"张三"_s, u"pw2"_s, {},
                {{u"测试甲权限"_s, u"true"_s},
                 {u"测试乙权限"_s, u"false"_s},
                 {u"测试丙权限"_s, QString()},
                 {u"测试丁权限"_s, u"TRUE"_s},
                 {kCostRight, u"false"_s}});
    logIn(u"张三"_s, u"pw2"_s);
    struct Case {
        QString right;
        bool show;
        bool holds;
        bool told;
    };
    // A message is expected only when show is true and the right is either stored as false or not
    // known at all. A null value, TRUE in capitals and kCostRight stored as false are refused
    // silently, even with show true.
    const QList<Case> cases = {
        {u"测试甲权限"_s, true, true, false},   {u"测试乙权限"_s, true, false, true},
        {u"测试乙权限"_s, false, false, false}, {u"测试丙权限"_s, true, false, false},
        {u"测试丁权限"_s, true, false, false},  {u"没有的权限"_s, true, false, true},
        {u"没有的权限"_s, false, false, false}, {kCostRight, true, false, false},
    };
    for (const Case &c : cases) {
        // The prompter collects messages, so without this the refusal told for one case would be
        // counted again in the next.
        prompter_.clear();
        EXPECT_EQ(client::HasRight(data_, u"张三"_s, c.right, c.show), c.holds) << c.right.toStdString();
        EXPECT_EQ(prompter_.texts(), c.told ? QStringList{reply::kNoRight} : QStringList()) << c.right.toStdString();
    }
}

TEST_F(RightsTest, NamesWithQuotesAreFoundLikeAnyOther)
{
    // Both names carry a single quote, which would end an SQL text early if it were not doubled or
    // bound.
    addOperator(3, u"O'Neil"_s, u"pw3"_s, {}, {{u"King's权限"_s, u"true"_s}});
    logIn(u"O'Neil"_s, u"pw3"_s);
    EXPECT_TRUE(client::HasRight(data_, u"O'Neil"_s, u"King's权限"_s, true));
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
    // Serves the four overrides: it records a failure without stopping the test and returns a
    // default-built value of the type that the override needs.
    template <class T>
    T Fail()
    {
        ADD_FAILURE() << "the server was asked";
        return {};
    }
};

TEST(Rights, TheSuperUserHoldsEveryRightWithoutARead)
{
    // No server is running here and the right exists nowhere, so the user's name alone has to
    // decide.
    NoReads data;
    EXPECT_TRUE(client::HasRight(data, u"超级用户"_s, u"任何不存在的权限"_s, true));
}

TEST(Rights, CommandsFormTheirRightNamesFromCaptions)
{
    struct Case {
        RightRule rule;
        QString caption;
        QString name;
    };
    // CaptionCutEntry drops the closing 信息 before adding its ending, so 职员信息 gives 职员录入权限, while
    // CaptionEntry keeps the whole caption. None gives an empty name whatever the caption is.
    const QList<Case> cases = {
        {RightRule::Caption, u"物价管理"_s, u"物价管理权限"_s},
        {RightRule::CaptionEntry, u"会计科目"_s, u"会计科目录入权限"_s},
        {RightRule::CaptionCutEntry, u"零售客户信息"_s, u"零售客户录入权限"_s},
        {RightRule::CaptionCutEntry, u"职员信息"_s, u"职员录入权限"_s},
        {RightRule::CaptionQuery, u"资产负债表（平衡表）"_s, u"资产负债表（平衡表）查询权限"_s},
        {RightRule::CaptionManage, u"业务模板"_s, u"业务模板管理权限"_s},
        {RightRule::None, u"类别信息"_s, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(client::RightName({c.rule, {}, true}, c.caption), c.name) << c.caption.toStdString();
    // The fixed text and the caption differ in one character, 给 against 到, which shows that a
    // Fixed rule ignores the caption.
    EXPECT_EQ(client::RightName({RightRule::Fixed, u"导出数据给分店"_s, true}, u"导出数据到分店"_s),
              u"导出数据给分店"_s);
}

} // namespace rights_test
