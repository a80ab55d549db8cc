// Short messages from the client: the SMS dialog modes, and the commands
// "短信群发" and "密码修改" against a real server whose gateway is the fake.

#include "client/shell/sms_modes.h"
#include "client/shell/tfdialog.h"
#include "common/replies.h"
#include "platform/secrets/secret_box.h"
#include "platform/sms/fake_sms_gateway.h"
#include "server/server_admin.h"
#include "server/settings/server_settings.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace sms_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// The tests work the SMS dialogs in two ways: built directly by dialog() and answered through
// OkClick, or opened by the main window's items N211 and N209 against a running server. In the
// second way a step is queued on driver_ before the click, and the boxes shown land in prompter_.
// The server talks to a fake gateway that logs its calls to a file in the client folder, so a test
// can compare what the operator saw, what the account set kept and what was sent.
const QString kChooseText = u"选择短信(&X)"_s;

// The cast is to a reference, so a step that meets another kind of dialog throws std::bad_cast
// instead of working on a null pointer.
client::TFdialog &RunTime(QDialog &dialog)
{
    return dynamic_cast<client::TFdialog &>(dialog);
}

// Fills the group send dialog and presses OK.
test::ModalDriver::Step SendTo(const QString &numbers, const QString &text)
{
    // Captures by value, because the step runs later, when the strings passed to SendTo may be
    // gone.
    return [=](QDialog &dialog) {
        client::TFdialog &d = RunTime(dialog);
        EXPECT_EQ(d.DialogMode, client::kGroupSmsMode);
        d.control<QLineEdit>(u"edit1"_s)->setText(numbers);
        d.control<QPlainTextEdit>(u"memo2"_s)->setPlainText(text);
        d.OkClick();
    };
}

// Adds the gateway, the SMS account and a hand-built dialog context to the shell fixture. The base
// class is complete before this constructor runs, so server_ and clientFolder_ can be used in it.
class SmsTest : public test::ShellFixture
{
protected:
    SmsTest() { useFakeGateway({}); }

    // Replaces the gateway maker on the running server, so a test can call it again halfway to
    // change the answers. The first answer is the reply to a send, the second the code of a
    // password change.
    void useFakeGateway(const sms::FakeAnswers &answers)
    {
        server_.app().settings().setSmsGatewayMaker(sms::FakeSmsGatewayMaker(gatewayLog(), answers));
    }
    QString gatewayLog() const { return clientFolder_.filePath(u"sms.log"_s); }
    QStringList gatewayCalls() const
    {
        // Before the first call there is no file, which reads as no calls. Skipping empty parts
        // drops the piece after the last line break, so the size of the list is the number of
        // calls.
        QFile file(gatewayLog());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }
    void registerAccount()
    {
        // An empty string means the account was stored. A failed ASSERT leaves this helper but not
        // the test that called it.
        ASSERT_EQ(server::SetSmsAccount(server_.app().settings(), {}, u"shop"_s, u"gateway-secret"_s), QString());
    }
    // Reads the setting from the account set itself, not through the client. A missing row and an
    // empty value compare equal here.
    QString kept(const QString &name)
    {
        const db::RowSet rows =
            accountSet()->query(u"SELECT f_value FROM systemset WHERE mkey = '短信管理' AND name = ?"_s, {name});
        return rows.isEmpty() ? QString() : rows.first().text(0);
    }

    std::unique_ptr<client::TFdialog> dialog(const QString &mode, const QStringList &defaults,
                                             const QStringList &windows = {})
    {
        client::DialogContext context{data_, u"2026-12-14"_s};
        // Holds its own copy of the list, since the dialog asks after this method has returned.
        context.hasWindow = [windows](const QString &window) { return windows.contains(window); };
        // chosen_ is read at the moment of the call, so a test can change the chooser's answer
        // between two clicks on the same dialog.
        context.openWindow = [this](const client::WindowCall &call) {
            opened_ << call;
            return chosen_;
        };
        auto d = std::make_unique<client::TFdialog>(context);
        // Mode and defaults are set before BuildDialog; after it the tests read the title and
        // boxes without showing the dialog.
        d->DialogMode = mode;
        d->Defaults = defaults;
        d->BuildDialog();
        return d;
    }
    // Compares the whole caption, mnemonic included, and gives null when no button has it.
    QPushButton *button(client::TFdialog &d, const QString &caption)
    {
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    QString memo(client::TFdialog &d) { return d.control<QPlainTextEdit>(u"memo2"_s)->toPlainText(); }

    // Empty at first, which stands for a chooser closed without a choice.
    client::WindowResult chosen_;
};

TEST_F(SmsTest, TheTextModesRefuseEmptyBoxesAndAnswerWithoutTrailingLineBreaks)
{
    data_.connectToServer(u"127.0.0.1"_s, server_.port());
    auto group = dialog(client::kGroupSmsMode, {u"上次的短信"_s});
    EXPECT_EQ(group->windowTitle(), u"短信群发"_s);
    EXPECT_EQ(memo(*group), u"上次的短信"_s);
    group->control<QPlainTextEdit>(u"memo2"_s)->clear();
    // Both boxes are empty here, yet just the message about the numbers follows: the number box is
    // checked first and a refusal stops the check.
    group->OkClick();
    group->control<QLineEdit>(u"edit1"_s)->setText(u"138,139"_s);
    group->OkClick();
    group->control<QPlainTextEdit>(u"memo2"_s)->setPlainText(u"第一行\n第二行\n\n"_s);
    group->OkClick();
    // Three presses of OK give two messages, so the third was accepted. The break between the two
    // lines stays and the two at the end go.
    EXPECT_EQ(prompter_.texts(), QStringList({u"请输入接收人的手机号码。"_s, u"请输入短信内容。"_s}));
    EXPECT_EQ(group->Answers, QStringList({u"138,139"_s, u"第一行\n第二行"_s}));

    // 69 characters and a line break stay one message of 69.
    auto text = dialog(client::kSmsTextMode, {u"字"_s.repeated(69) + u'\n'});
    EXPECT_EQ(text->windowTitle(), u"短信群发"_s);
    text->OkClick();
    EXPECT_EQ(text->Answers, QStringList{u"字"_s.repeated(69)});

    auto password = dialog(client::kSmsPasswordMode, {u"shop"_s});
    EXPECT_EQ(password->windowTitle(), u"密码修改"_s);
    password->OkClick();
    // This mode lets empty password boxes through and answers them as empty strings.
    EXPECT_EQ(password->Answers, QStringList({u"shop"_s, QString(), QString()}));
    auto account = dialog(client::kSmsAccountMode, {QString(), QString()});
    EXPECT_EQ(account->windowTitle(), u"用户注册"_s);
    account->OkClick();
    EXPECT_EQ(prompter_.texts().last(), u"请输入用户名称。"_s);
    // A refused OK leaves Answers empty.
    EXPECT_TRUE(account->Answers.isEmpty());
}

TEST_F(SmsTest, AKeptTextIsChosenThroughTheChooserWhenItIsThere)
{
    data_.connectToServer(u"127.0.0.1"_s, server_.port());
    auto without = dialog(client::kSmsTextMode, {u"原来的"_s});
    // No windows are named in the context, so there is no chooser to open and the button stays
    // disabled.
    EXPECT_FALSE(button(*without, kChooseText)->isEnabled());

    auto d = dialog(client::kSmsTextMode, {u"原来的"_s}, {u"TFchoose"_s});
    QPushButton *choose = button(*d, kChooseText);
    ASSERT_TRUE(choose->isEnabled());
    choose->click();
    EXPECT_EQ(memo(*d), u"原来的"_s) << "closed without a choice";
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].window, u"TFchoose"_s);
    EXPECT_EQ(opened_[0].field(u"ChooseMode"), u"短信选择"_s);
    EXPECT_EQ(opened_[0].field(u"Filter"), u"pname='短信'"_s);
    // The chosen text comes back in pvalue and replaces the whole memo; without Selected the memo
    // was left alone above.
    chosen_ = {{u"Selected"_s, u"true"_s}, {u"pvalue"_s, u"节日快乐"_s}};
    choose->click();
    EXPECT_EQ(memo(*d), u"节日快乐"_s);
}

TEST_F(SmsTest, AGroupSendGoesThroughTheServerAndKeepsItsText)
{
    // Registered first because the UPDATE below can only blank a row that exists. The user name
    // stays, so an empty password alone is enough for the refusal.
    registerAccount();
    auto main = loggedIn();
    // Without an account the server refuses, and the refusal is shown as it comes.
    accountSet()->execute(u"UPDATE systemset SET f_value = '' WHERE mkey = '短信管理' AND name = '密码'"_s);
    driver_.then(SendTo(u"13800000001"_s, u"早上好"_s));
    main->clickItem(u"N211"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoSmsAccount});
    // The refusal came before the gateway was called.
    EXPECT_TRUE(gatewayCalls().isEmpty());
    registerAccount();

    prompter_.clear();
    driver_.then([](QDialog &dialog) {
        client::TFdialog &d = RunTime(dialog);
        d.control<QLineEdit>(u"edit1"_s)->setText(u"13800000001,13800000002"_s);
        // The signs &, = and % would change a form or URL if sent raw, and the line break at the
        // end must not be kept.
        d.control<QPlainTextEdit>(u"memo2"_s)->setPlainText(u"店庆&优惠=8折 100%\n"_s);
        test::SaveScreenshot(d, u"sms-group-send.png"_s);
        d.OkClick();
    });
    main->clickItem(u"N211"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"短信发送成功。"_s});
    EXPECT_EQ(kept(u"一般短信"_s), u"店庆&优惠=8折 100%"_s);
    // Two numbers travel in one call, and the refused attempt before it added nothing to the log.
    ASSERT_EQ(gatewayCalls().size(), 1);
    EXPECT_TRUE(gatewayCalls()[0].startsWith(u"[\"send\","_s));
    EXPECT_TRUE(gatewayCalls()[0].contains(u"13800000001,13800000002"_s));

    // The kept text is offered next time; a reply without ":ok" keeps nothing.
    prompter_.clear();
    // The test for ":ok" minds case: "0:OK" counts as a failure.
    useFakeGateway({u"0:OK"_s});
    driver_.then([](QDialog &dialog) {
        client::TFdialog &d = RunTime(dialog);
        EXPECT_EQ(d.control<QPlainTextEdit>(u"memo2"_s)->toPlainText(), u"店庆&优惠=8折 100%"_s);
        d.control<QLineEdit>(u"edit1"_s)->setText(u"13800000003"_s);
        d.control<QPlainTextEdit>(u"memo2"_s)->setPlainText(u"另一条"_s);
        d.OkClick();
    });
    main->clickItem(u"N211"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"短信发送失败。"_s});
    // Still the first text, although the dialog was answered with another one.
    EXPECT_EQ(kept(u"一般短信"_s), u"店庆&优惠=8折 100%"_s);

    // The gateway password reaches neither the client nor the fake's log.
    QFile log(gatewayLog());
    // Must stop the test on failure: a log that could not be opened would read as empty and pass
    // the next check.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("gateway-secret"));
    EXPECT_FALSE(kept(u"密码"_s).contains(u"gateway-secret"_s));
    EXPECT_TRUE(driver_.unexpected().isEmpty()) << driver_.unexpected().join(u',').toStdString();
}

TEST_F(SmsTest, ThePasswordChangeShowsTheServersMessage)
{
    auto main = loggedIn();
    main->clickItem(u"N209"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoSmsAccount}) << "no user name, no dialog";

    registerAccount();
    // Code -1 must end in the network error and code 0 in success. The success runs last, so the
    // password read after the loop is the one it stored.
    const struct {
        int code;
        QString message;
    } cases[] = {{-1, "错误：网络连接出错或服务器忙，请检查网络连接或稍后再试！"}, {0, "修改成功！"}};
    for (const auto &c : cases) {
        prompter_.clear();
        useFakeGateway({u"0:ok"_s, c.code});
        driver_.then([](QDialog &dialog) {
            client::TFdialog &d = RunTime(dialog);
            // The dialog opens with the registered user name already filled in.
            EXPECT_EQ(d.control<QLineEdit>(u"edit1"_s)->text(), u"shop"_s);
            d.control<QLineEdit>(u"MaskEdit1"_s)->setText(u"gateway-secret"_s);
            d.control<QLineEdit>(u"MaskEdit2"_s)->setText(u"next-secret"_s);
            d.OkClick();
        });
        main->clickItem(u"N209"_s);
        EXPECT_EQ(prompter_.texts(), QStringList{c.message});
    }
    // The stored value is not the plain password, so it is opened with the server's own secret box
    // before comparing. The text of MaskEdit2 is the one kept.
    EXPECT_EQ(server_.app().settings().secrets().open(kept(u"密码"_s)), u"next-secret"_s);

    // An operator without the right is refused by the client before any dialog.
    addOperator(2, u"张三"_s, u"pw2"_s, {}, {});
    auto clerk = loggedIn(u"张三"_s, u"pw2"_s);
    // Cleared after the login, so that the list holds just what the click shows.
    prompter_.clear();
    clerk->clickItem(u"N211"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoRight});
    EXPECT_TRUE(driver_.unexpected().isEmpty()) << driver_.unexpected().join(u',').toStdString();
}

} // namespace sms_test
