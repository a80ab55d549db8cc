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

using namespace kalvo;

namespace {

const QString kChooseText = QStringLiteral("选择短信(&X)");

client::TFdialog &RunTime(QDialog &dialog)
{
    return dynamic_cast<client::TFdialog &>(dialog);
}

// Fills the group send dialog and presses OK.
test::ModalDriver::Step SendTo(const QString &numbers, const QString &text)
{
    return [=](QDialog &dialog) {
        client::TFdialog &d = RunTime(dialog);
        EXPECT_EQ(d.DialogMode, client::kGroupSmsMode);
        d.control<QLineEdit>(QStringLiteral("edit1"))->setText(numbers);
        d.control<QPlainTextEdit>(QStringLiteral("memo2"))->setPlainText(text);
        d.OkClick();
    };
}

class SmsTest : public test::ShellFixture
{
protected:
    SmsTest() { useFakeGateway({}); }

    void useFakeGateway(const sms::FakeAnswers &answers)
    {
        server_.app().settings().setSmsGatewayMaker(sms::FakeSmsGatewayMaker(gatewayLog(), answers));
    }
    QString gatewayLog() const { return clientFolder_.filePath(QStringLiteral("sms.log")); }
    QStringList gatewayCalls() const
    {
        QFile file(gatewayLog());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                               : QStringList();
    }
    void registerAccount()
    {
        ASSERT_EQ(server::SetSmsAccount(server_.app().settings(), {}, QStringLiteral("shop"),
                                        QStringLiteral("gateway-secret")),
                  QString());
    }
    QString kept(const QString &name)
    {
        const db::RowSet rows = accountSet()->query(
            QStringLiteral("SELECT f_value FROM systemset WHERE mkey = '短信管理' AND name = ?"), {name});
        return rows.isEmpty() ? QString() : rows.first().text(0);
    }

    std::unique_ptr<client::TFdialog> dialog(const QString &mode, const QStringList &defaults,
                                             const QStringList &windows = {})
    {
        client::DialogContext context{data_, QStringLiteral("2026-12-14")};
        context.hasWindow = [windows](const QString &window) { return windows.contains(window); };
        context.openWindow = [this](const client::WindowCall &call) {
            opened_ << call;
            return chosen_;
        };
        auto d = std::make_unique<client::TFdialog>(context);
        d->DialogMode = mode;
        d->Defaults = defaults;
        d->BuildDialog();
        return d;
    }
    QPushButton *button(client::TFdialog &d, const QString &caption)
    {
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    QString memo(client::TFdialog &d) { return d.control<QPlainTextEdit>(QStringLiteral("memo2"))->toPlainText(); }

    client::WindowResult chosen_;
};

TEST_F(SmsTest, TheTextModesRefuseEmptyBoxesAndAnswerWithoutTrailingLineBreaks)
{
    data_.connectToServer(QStringLiteral("127.0.0.1"), server_.port());
    auto group = dialog(client::kGroupSmsMode, {QStringLiteral("上次的短信")});
    EXPECT_EQ(group->windowTitle(), QStringLiteral("短信群发"));
    EXPECT_EQ(memo(*group), QStringLiteral("上次的短信"));
    group->control<QPlainTextEdit>(QStringLiteral("memo2"))->clear();
    group->OkClick();
    group->control<QLineEdit>(QStringLiteral("edit1"))->setText(QStringLiteral("138,139"));
    group->OkClick();
    group->control<QPlainTextEdit>(QStringLiteral("memo2"))->setPlainText(QStringLiteral("第一行\n第二行\n\n"));
    group->OkClick();
    EXPECT_EQ(prompter_.texts(), QStringList({QStringLiteral("请输入接收人的手机号码。"), QStringLiteral("请输入短信内容。")}));
    EXPECT_EQ(group->Answers, QStringList({QStringLiteral("138,139"), QStringLiteral("第一行\n第二行")}));

    // 69 characters and a line break stay one message of 69.
    auto text = dialog(client::kSmsTextMode, {QStringLiteral("字").repeated(69) + u'\n'});
    EXPECT_EQ(text->windowTitle(), QStringLiteral("短信群发"));
    text->OkClick();
    EXPECT_EQ(text->Answers, QStringList{QStringLiteral("字").repeated(69)});

    auto password = dialog(client::kSmsPasswordMode, {QStringLiteral("shop")});
    EXPECT_EQ(password->windowTitle(), QStringLiteral("密码修改"));
    password->OkClick();
    EXPECT_EQ(password->Answers, QStringList({QStringLiteral("shop"), QString(), QString()}));
    auto account = dialog(client::kSmsAccountMode, {QString(), QString()});
    EXPECT_EQ(account->windowTitle(), QStringLiteral("用户注册"));
    account->OkClick();
    EXPECT_EQ(prompter_.texts().last(), QStringLiteral("请输入用户名称。"));
    EXPECT_TRUE(account->Answers.isEmpty());
}

TEST_F(SmsTest, AKeptTextIsChosenThroughTheChooserWhenItIsThere)
{
    data_.connectToServer(QStringLiteral("127.0.0.1"), server_.port());
    auto without = dialog(client::kSmsTextMode, {QStringLiteral("原来的")});
    EXPECT_FALSE(button(*without, kChooseText)->isEnabled());

    auto d = dialog(client::kSmsTextMode, {QStringLiteral("原来的")}, {QStringLiteral("TFchoose")});
    QPushButton *choose = button(*d, kChooseText);
    ASSERT_TRUE(choose->isEnabled());
    choose->click();
    EXPECT_EQ(memo(*d), QStringLiteral("原来的")) << "closed without a choice";
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].window, QStringLiteral("TFchoose"));
    EXPECT_EQ(opened_[0].field(u"ChooseMode"), QStringLiteral("短信选择"));
    EXPECT_EQ(opened_[0].field(u"Filter"), QStringLiteral("pname='短信'"));
    chosen_ = {{QStringLiteral("Selected"), QStringLiteral("true")}, {QStringLiteral("pvalue"), QStringLiteral("节日快乐")}};
    choose->click();
    EXPECT_EQ(memo(*d), QStringLiteral("节日快乐"));
}

TEST_F(SmsTest, AGroupSendGoesThroughTheServerAndKeepsItsText)
{
    registerAccount();
    auto main = loggedIn();
    // Without an account the server refuses, and the refusal is shown as it comes.
    accountSet()->execute(QStringLiteral("UPDATE systemset SET f_value = '' WHERE mkey = '短信管理' AND name = '密码'"));
    driver_.then(SendTo(QStringLiteral("13800000001"), QStringLiteral("早上好")));
    main->clickItem(QStringLiteral("N211"));
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoSmsAccount});
    EXPECT_TRUE(gatewayCalls().isEmpty());
    registerAccount();

    prompter_.clear();
    driver_.then([](QDialog &dialog) {
        client::TFdialog &d = RunTime(dialog);
        d.control<QLineEdit>(QStringLiteral("edit1"))->setText(QStringLiteral("13800000001,13800000002"));
        d.control<QPlainTextEdit>(QStringLiteral("memo2"))->setPlainText(QStringLiteral("店庆&优惠=8折 100%\n"));
        test::SaveScreenshot(d, QStringLiteral("sms-group-send.png"));
        d.OkClick();
    });
    main->clickItem(QStringLiteral("N211"));
    EXPECT_EQ(prompter_.texts(), QStringList{QStringLiteral("短信发送成功。")});
    EXPECT_EQ(kept(QStringLiteral("一般短信")), QStringLiteral("店庆&优惠=8折 100%"));
    ASSERT_EQ(gatewayCalls().size(), 1);
    EXPECT_TRUE(gatewayCalls()[0].startsWith(QStringLiteral("[\"send\",")));
    EXPECT_TRUE(gatewayCalls()[0].contains(QStringLiteral("13800000001,13800000002")));

    // The kept text is offered next time; a reply without ":ok" keeps nothing.
    prompter_.clear();
    useFakeGateway({QStringLiteral("0:OK")});
    driver_.then([](QDialog &dialog) {
        client::TFdialog &d = RunTime(dialog);
        EXPECT_EQ(d.control<QPlainTextEdit>(QStringLiteral("memo2"))->toPlainText(), QStringLiteral("店庆&优惠=8折 100%"));
        d.control<QLineEdit>(QStringLiteral("edit1"))->setText(QStringLiteral("13800000003"));
        d.control<QPlainTextEdit>(QStringLiteral("memo2"))->setPlainText(QStringLiteral("另一条"));
        d.OkClick();
    });
    main->clickItem(QStringLiteral("N211"));
    EXPECT_EQ(prompter_.texts(), QStringList{QStringLiteral("短信发送失败。")});
    EXPECT_EQ(kept(QStringLiteral("一般短信")), QStringLiteral("店庆&优惠=8折 100%"));

    // The gateway password reaches neither the client nor the fake's log.
    QFile log(gatewayLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("gateway-secret"));
    EXPECT_FALSE(kept(QStringLiteral("密码")).contains(QStringLiteral("gateway-secret")));
    EXPECT_TRUE(driver_.unexpected().isEmpty()) << driver_.unexpected().join(u',').toStdString();
}

TEST_F(SmsTest, ThePasswordChangeShowsTheServersMessage)
{
    auto main = loggedIn();
    main->clickItem(QStringLiteral("N209"));
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoSmsAccount}) << "no user name, no dialog";

    registerAccount();
    const struct {
        int code;
        QString message;
    } cases[] = {{-1, "错误：网络连接出错或服务器忙，请检查网络连接或稍后再试！"}, {0, "修改成功！"}};
    for (const auto &c : cases) {
        prompter_.clear();
        useFakeGateway({QStringLiteral("0:ok"), c.code});
        driver_.then([](QDialog &dialog) {
            client::TFdialog &d = RunTime(dialog);
            EXPECT_EQ(d.control<QLineEdit>(QStringLiteral("edit1"))->text(), QStringLiteral("shop"));
            d.control<QLineEdit>(QStringLiteral("MaskEdit1"))->setText(QStringLiteral("gateway-secret"));
            d.control<QLineEdit>(QStringLiteral("MaskEdit2"))->setText(QStringLiteral("next-secret"));
            d.OkClick();
        });
        main->clickItem(QStringLiteral("N209"));
        EXPECT_EQ(prompter_.texts(), QStringList{c.message});
    }
    EXPECT_EQ(server_.app().settings().secrets().open(kept(QStringLiteral("密码"))), QStringLiteral("next-secret"));

    // An operator without the right is refused by the client before any dialog.
    addOperator(2, QStringLiteral("张三"), QStringLiteral("pw2"), {}, {});
    auto clerk = loggedIn(QStringLiteral("张三"), QStringLiteral("pw2"));
    prompter_.clear();
    clerk->clickItem(QStringLiteral("N211"));
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoRight});
    EXPECT_TRUE(driver_.unexpected().isEmpty()) << driver_.unexpected().join(u',').toStdString();
}

} // namespace
