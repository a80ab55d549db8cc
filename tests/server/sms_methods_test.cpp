// The SMS methods on a real server: the account kept sealed on the server,
// the parts of a long text, the first failed part ending the sending, the
// password change and its messages, and the gateway settings.

#include "common/replies.h"
#include "platform/secrets/secret_box.h"
#include "server/server_admin.h"
#include "server/settings/server_settings.h"
#include "server/sms/sms_gateway_rows.h"
#include "tests/support/server_method_test.h"

#include <QMutex>

namespace sms_methods_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// What a scripted gateway was given, and what it answers.
struct GatewayScript {
    // Held by both gateway methods while they record a call and pick its answer.
    QMutex mutex;
    QStringList replies; // one per part sent, in turn; then "0:ok"
    int passwordCode = sms::kChanged;
    QList<sms::SmsAccount> accounts;
    QStringList sent; // numbers + "|" + text of each part
    QStringList newPasswords;
};

// Sends nothing; it writes each call into the script and answers from it. The script is held by
// reference, so it must outlive the gateway, and what was recorded stays when a gateway is
// destroyed.
class ScriptedGateway : public sms::SmsGateway
{
public:
    explicit ScriptedGateway(GatewayScript &script) : script_(script) {}

    QString send(const sms::SmsAccount &account, const QString &numbers, const QString &text) override
    {
        QMutexLocker lock(&script_.mutex);
        script_.accounts << account;
        script_.sent << numbers + u'|' + text;
        // Takes the answer out of the list, so a test that sets three replies and sends two parts
        // leaves one behind for the next send.
        return script_.replies.isEmpty() ? u"0:ok"_s : script_.replies.takeFirst();
    }
    int changePassword(const sms::SmsAccount &account, const QString &newPassword) override
    {
        QMutexLocker lock(&script_.mutex);
        script_.accounts << account;
        script_.newPasswords << newPassword;
        return script_.passwordCode;
    }
    // Gives a text the test can recognise inside the server's message: code 7 becomes "代码7".
    QString codeText(int code) const override { return u"代码%1"_s.arg(code); }

private:
    GatewayScript &script_;
};

class SmsMethodsTest : public test::ServerMethodTest
{
protected:
    void SetUp() override
    {
        ServerMethodTest::SetUp();
        if (IsSkipped())
            return;
        // The settings passed in are ignored, and each gateway made shares the one script_, so a
        // test can read the calls of several requests together.
        settings().setSmsGatewayMaker(
            [this](const sms::SmsGatewaySettings &) { return std::make_unique<ScriptedGateway>(script_); });
    }

    server::ServerSettings &settings() { return server_->app().settings(); }
    void registerAccount(const QString &password = u"stored-pw"_s)
    {
        // An empty answer means success; the empty second argument names no particular set, while
        // an unknown code there is refused, as the last test shows.
        ASSERT_EQ(server::SetSmsAccount(settings(), {}, u"shop"_s, password), QString());
    }
    // Reads the value as the row holds it, without opening it, so a sealed password comes back
    // sealed.
    QString stored(const QString &name)
    {
        return Text("SELECT f_value FROM systemset WHERE mkey = '短信管理' AND name = ?", {name});
    }

    GatewayScript script_;
};

TEST_P(SmsMethodsTest, WithoutAnAccountNothingReachesTheGateway)
{
    EXPECT_EQ(Call("sendsms", {"13800000001", "hi"}), reply::kNoSmsAccount);
    EXPECT_EQ(Call("smspassword", {"shop", "old", "new"}), reply::kNoSmsAccount);
    AddRow("systemset", {{"mkey", "短信管理"}, {"name", "用户名"}, {"f_value", "shop"}});
    // Only the user's row exists at this point; half an account must be answered like none.
    EXPECT_EQ(Call("sendsms", {"13800000001", "hi"}), reply::kNoSmsAccount) << "a user without a password";
    EXPECT_TRUE(script_.accounts.isEmpty());
}

TEST_P(SmsMethodsTest, TheAccountIsSealedOnTheServerAndOpenedOnlyForTheGateway)
{
    registerAccount();
    EXPECT_TRUE(secrets::SecretBox::IsSealed(stored("密码"))) << stored("密码").toStdString();
    EXPECT_FALSE(stored("密码").contains(u"stored-pw"_s));
    EXPECT_EQ(Call("sendsms", {"13800000001,13800000002", "你好"}), u"0:ok"_s);
    // Two numbers joined by a comma still make one call of the gateway, with both numbers in it.
    ASSERT_EQ(script_.accounts.size(), 1);
    EXPECT_EQ(script_.accounts[0].user, u"shop"_s);
    EXPECT_EQ(script_.accounts[0].password, u"stored-pw"_s);
    EXPECT_EQ(script_.sent, QStringList{u"13800000001,13800000002|你好"_s});

    // An older row that holds the password readable is still used.
    Execute("UPDATE systemset SET f_value = 'plain-pw' WHERE mkey = '短信管理' AND name = '密码'");
    EXPECT_EQ(Call("sendsms", {"1", "x"}), u"0:ok"_s);
    EXPECT_EQ(script_.accounts.last().password, u"plain-pw"_s);

    // Sealed with another key (a copied account set, a lost server.secret).
    const secrets::SecretBox other(server_->dataFolder() + u"/../other.secret"_s);
    // The other box has its key in a file outside the data folder, so the server's own box cannot
    // open what it seals.
    Execute("UPDATE systemset SET f_value = ? WHERE mkey = '短信管理' AND name = '密码'", {other.seal("x")});
    EXPECT_EQ(Call("sendsms", {"1", "x"}), reply::kSmsPasswordUnreadable);
    // The two sends before this one are all the gateway got; the unreadable password stopped the
    // third before any part went out.
    EXPECT_EQ(script_.sent.size(), 2);
}

TEST_P(SmsMethodsTest, ALongTextGoesInPartsAndTheFirstFailedPartEndsTheSending)
{
    registerAccount();
    // 136 characters must make three parts with 2 in the last, which leaves 134 for the first two.
    const QString text = u"短"_s.repeated(136);
    EXPECT_EQ(Call("sendsms", {"1", text}), u"0:ok"_s);
    ASSERT_EQ(script_.sent.size(), 3);
    EXPECT_EQ(script_.sent[2], u"1|短短"_s);

    // Cleared so that the count below covers the second sending alone; without it the three
    // earlier parts would be counted too.
    script_.sent.clear();
    // The second part fails, so its reply becomes the answer of the whole call and the third reply
    // is never taken.
    script_.replies = {u"0:ok"_s, u"-5:busy"_s, u"0:ok"_s};
    EXPECT_EQ(Call("sendsms", {"1", text}), u"-5:busy"_s);
    EXPECT_EQ(script_.sent.size(), 2) << "the part after a failed one is not sent";
}

TEST_P(SmsMethodsTest, APasswordChangeAnswersTheGatewaysResultAndStoresOnlyASuccess)
{
    registerAccount();
    // The success stands last: the failing rows are compared with the password stored before the
    // loop, and the checks after the loop read what the success stored. Code 7 has no fixed
    // message, so its answer carries the gateway's own codeText.
    const struct {
        int code;
        QString message;
    } cases[] = {
        {-3, "错误：无效的域名或IP地址! "},
        {-2, "错误：用户名、密码均不能为空！"},
        {-1, "错误：网络连接出错或服务器忙，请检查网络连接或稍后再试！"},
        {7, "修改失败！代码7"},
        {0, "修改成功！"},
    };
    const QString before = stored("密码");
    for (const auto &c : cases) {
        script_.passwordCode = c.code;
        // The user and old password typed here differ from the registered "shop" and "stored-pw",
        // which proves that the gateway gets what was typed and not the stored account.
        EXPECT_EQ(Call("smspassword", {"shop2", "typed-old", "typed-new"}), c.message) << c.code;
        EXPECT_EQ(script_.accounts.last().user, u"shop2"_s);
        EXPECT_EQ(script_.accounts.last().password, u"typed-old"_s);
        EXPECT_EQ(script_.newPasswords.last(), u"typed-new"_s);
        if (c.code != 0) {
            EXPECT_EQ(stored("密码"), before) << c.code;
        }
    }
    EXPECT_EQ(stored("用户名"), u"shop2"_s);
    // Opening with the server's own box shows that the new password was stored in a form this
    // server can read back.
    EXPECT_EQ(settings().secrets().open(stored("密码")), u"typed-new"_s);
    EXPECT_EQ(Call("sendsms", {"1", "x"}), u"0:ok"_s);
    EXPECT_EQ(script_.accounts.last().password, u"typed-new"_s) << "the next send uses the new password";
}

TEST_P(SmsMethodsTest, GatewaySettingsAreRowsOfTheServersSettings)
{
    // Before a host is set, its place in the address is empty, and the port is 7001.
    EXPECT_EQ(server::ReadSmsGatewaySettings(settings()).address(), u"http://:7001/MessageSecretry"_s);
    for (const auto &[key, value] : QList<QPair<QString, QString>>{
             {"host", "sms.example.com"}, {"sender", "13900000000"}, {"fixed8", "12345678"}, {"fixed3", "123"}})
        EXPECT_EQ(server::PutSmsGatewaySetting(settings(), key, value), QString()) << key.toStdString();
    // A non-empty answer is a refusal: "port" is not a key that can be put, and the address read
    // next still has 7001.
    EXPECT_FALSE(server::PutSmsGatewaySetting(settings(), "port", "1").isEmpty());
    sms::SmsGatewaySettings read = server::ReadSmsGatewaySettings(settings());
    EXPECT_EQ(read.address(), u"http://sms.example.com:7001/MessageSecretry"_s);
    // Joined so that one comparison checks all three values: 11 digits, then 8, then 3.
    EXPECT_EQ(read.sender + read.fixed8 + read.fixed3, u"1390000000012345678123"_s);
    // A whole address takes the place of the one built from the host, although the host row set
    // above is still there.
    server::PutSmsGatewaySetting(settings(), "address", "https://sms.example.com/send");
    EXPECT_EQ(server::ReadSmsGatewaySettings(settings()).address(), u"https://sms.example.com/send"_s);
    // Both refusals come back as text for the user: first an empty password, then a set code that
    // does not exist.
    EXPECT_EQ(server::SetSmsAccount(settings(), {}, u"shop"_s, QString()), u"短信密码不能为空。"_s);
    EXPECT_EQ(server::SetSmsAccount(settings(), u"nosuch"_s, u"shop"_s, u"x"_s), u"没有这个帐套。"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, SmsMethodsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace sms_methods_test
