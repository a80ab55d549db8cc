// The bulk SMS of the partner lists on a real server whose gateway is the
// shell's fake: which rows are sent to, what ends a run, and the text kept
// per purpose in the account set's settings.

#include "client/query/actions/partner_actions.h"
#include "client/query/actions/query_actions.h"
#include "client/query/query_operations.h"
#include "client/query/query_state.h"
#include "client/query/result_grid.h"
#include "common/replies.h"
#include "platform/sms/fake_sms_gateway.h"
#include "server/server_admin.h"
#include "server/settings/server_settings.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QFile>
#include <memory>

namespace bulk_sms_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// list() grants this right to each window, so a test about a refusal has to take it away.
const QString kRight = u"短信管理权限"_s;

TEST(BulkSmsRulesTest, ThePurposeFollowsTheKindAndThePresetOverridesIt)
{
    // The first, third and fourth cases share one kind and get three different purposes, so the
    // preset decides before the kind does.
    const struct {
        QString kind, preset, purpose;
    } cases[] = {{u"往来客商查询"_s, {}, u"一般短信"_s},
                 {u"回访客户查询"_s, {}, u"回访短信"_s},
                 {u"往来客商查询"_s, u"查询今天生日的客户"_s, u"生日短信"_s},
                 {u"往来客商查询"_s, u"查询今天需复查的客户"_s, u"复查短信"_s}};
    for (const auto &c : cases) {
        QueryState state;
        state.QueryKind = c.kind;
        state.QueryPreset = c.preset;
        EXPECT_EQ(SmsKind(state), c.purpose) << c.preset.toStdString();
    }
}

TEST(BulkSmsRulesTest, ARunEndsOnARefusalOrAReplyWithoutOk)
{
    // An empty result means that the send succeeded. The match is exact, so 0:OK in capitals
    // counts as a failure. The three known refusals come back as they are, while other replies
    // turn into kNetworkFailure.
    EXPECT_EQ(SmsSendFailure(u"0:ok"_s), QString());
    for (const QString &refusal : {reply::kNoRight, reply::kNoSmsAccount, reply::kSmsPasswordUnreadable})
        EXPECT_EQ(SmsSendFailure(refusal), refusal);
    for (const QString &failure : {u"-1"_s, u"0:OK"_s, QString()})
        EXPECT_EQ(SmsSendFailure(failure), kNetworkFailure);
}

// Each test runs once per database engine, through the parameter.
class BulkSmsTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The constructor runs before SetUp can check the engine, so the base gets the parameter
    // through UsableEngine.
    BulkSmsTest() : ShellFixture(test::UsableEngine(GetParam())) { InstallQueryActions(operations_); }

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        // An empty reply means that the account was stored; without an account the server would
        // refuse each send with kNoSmsAccount.
        ASSERT_EQ(server::SetSmsAccount(server_.app().settings(), {}, u"shop"_s, u"gateway-secret"_s), QString());
        useGateway({});
        // Two purposes get an old text so that a test can see one replaced and the other left
        // alone.
        keep(u"一般短信"_s, u"一般的旧短信"_s);
        keep(u"回访短信"_s, u"回访的旧短信"_s);
        main_ = loggedIn();
    }

    // The gateway answers `answers` to the sends in turn, then ":ok".
    void useGateway(const QStringList &answers)
    {
        // The counter sits behind a shared pointer because the maker may be copied and its
        // captures are const; all copies then step through the same answers. It moves on when a
        // gateway is made, and value() falls back to 0:ok once the answers are used up.
        auto sends = std::make_shared<int>(0);
        server_.app().settings().setSmsGatewayMaker(
            [log = gatewayLog(), sends, answers](const sms::SmsGatewaySettings &settings) {
                const QString answer = answers.value((*sends)++, u"0:ok"_s);
                return std::make_unique<sms::FakeSmsGateway>(settings, log, sms::FakeAnswers{.send = answer});
            });
    }
    QString gatewayLog() const { return clientFolder_.filePath(u"sms.log"_s); }
    // The numbers of the sends that reached the gateway.
    QStringList sentTo() const
    {
        // A log that cannot be opened gives an empty list, which is how a test sees that nothing
        // was sent.
        QFile file(gatewayLog());
        QStringList numbers;
        // Cut at the quotation marks, piece 5 of a line is the text inside the third pair of
        // quotes. A change in the format of the log has to be followed here.
        if (file.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
                numbers << line.section(u'"', 5, 5);
        return numbers;
    }

    void keep(const QString &purpose, const QString &text)
    {
        // The ids are fixed: 99101 for 一般短信 and 99102 for whatever else is passed, so only one
        // other purpose can be kept this way without sharing an id.
        accountSet()->execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, '短信管理', ?, ?)"_s,
                              {purpose == u"一般短信" ? 99101 : 99102, purpose, text});
    }
    // The kept texts of `purpose`, one per row.
    QStringList kept(const QString &purpose)
    {
        // All rows are returned, not just the first, so that a duplicate row for one purpose shows
        // up in the comparison.
        QStringList texts;
        for (const db::Row &row : accountSet()->query(
                 u"SELECT f_value FROM systemset WHERE mkey = '短信管理' AND name = ? ORDER BY id"_s, {purpose}))
            texts << row.text(0);
        return texts;
    }

    // A list of `kind` with one row per mobile cell ("-" for a row without an id).
    std::unique_ptr<test::FakeQueryWindow> list(const QString &kind, const QStringList &mobiles,
                                                const QString &mobileCaption = u"手机"_s)
    {
        auto window = std::make_unique<test::FakeQueryWindow>(data_, main_->login(), kind);
        ResultGrid &grid = window->grid();
        grid.setGridColumns(4);
        // One row more than there are numbers, because row 0 holds the captions.
        grid.setGridRows(int(mobiles.size()) + 1);
        grid.setFixedColumns(2);
        const QStringList captions{QString(), u"行号"_s, u"客户全名"_s, mobileCaption};
        for (int column = 0; column < 4; ++column)
            grid.setCell(column, 0, captions[column]);
        // A row for "-" keeps its line number in column 1 but has nothing in column 0, and it is
        // column 0 that decides whether the row is listed.
        for (int row = 1; row <= mobiles.size(); ++row) {
            const bool listed = mobiles[row - 1] != u"-";
            grid.setCell(0, row, listed ? QString::number(row) : QString());
            grid.setCell(1, row, QString::number(row));
            grid.setCell(3, row, listed ? mobiles[row - 1] : QString());
        }
        // The right and the answer to the text dialog are set in advance, so a plain send goes
        // through and each test changes only what it is about.
        window->rights_ = {kRight};
        window->dialogAnswers_ = {u"新短信：周末八折"_s};
        return window;
    }
    void send(test::FakeQueryWindow &window)
    {
        // Cleared first, so the texts checked afterwards belong to this send alone.
        prompter_.clear();
        operations_.find(u"SendBulkSms"_s)->run(window, window, {});
    }

    QueryOperations operations_;
    std::unique_ptr<TFmain> main_;
};

TEST_P(BulkSmsTest, OnlyElevenDigitsAreSentToAndTheTextIsKeptForThePurpose)
{
    // Rows 2 to 5 are refused for different reasons: ten digits, dashes, and two cells that are
    // eleven characters long but hold a point, a letter or a plus sign. Row 6 is sent to, row 7
    // ends the list, and the good number in row 8 is therefore not reached.
    auto window = list(u"回访客户查询"_s, {u"13800138000"_s, u"1380013800"_s, u"138-0013-800"_s, u"1.380013E10"_s,
                                           u"+1380013800"_s, u"13900139000"_s, u"-"_s, u"13700137000"_s});
    send(*window);
    EXPECT_EQ(window->calls_, QStringList{u"ShowDialog 短信群发内容"_s});
    EXPECT_EQ(window->dialogDefaults_, QList<QStringList>{{u"回访的旧短信"_s}});
    EXPECT_EQ(sentTo(), (QStringList{u"13800138000"_s, u"13900139000"_s})) << "the list ends at the row without an id";
    EXPECT_EQ(prompter_.texts(), QStringList{u"共成功发送2条短信。"_s});
    EXPECT_EQ(prompter_.shown().first().caption, u"提示"_s);
    // Row 6 is the last one before the row without an id.
    EXPECT_EQ(window->currentRow(), 6);
    EXPECT_EQ(kept(u"回访短信"_s), QStringList{u"新短信：周末八折"_s});
    EXPECT_EQ(kept(u"一般短信"_s), QStringList{u"一般的旧短信"_s});

    // The second send must offer the text just kept, and must overwrite its row instead of adding
    // another.
    send(*window);
    EXPECT_EQ(window->dialogDefaults_.last(), QStringList{u"新短信：周末八折"_s});
    EXPECT_EQ(kept(u"回访短信"_s), QStringList{u"新短信：周末八折"_s}) << "one row kept";
}

TEST_P(BulkSmsTest, AFailedSendEndsTheRunWithoutCountOrText)
{
    // The second answer fails, so the third number is not tried. The failed send still appears in
    // sentTo() because it did reach the gateway.
    useGateway({u"0:ok"_s, u"-1"_s});
    auto window = list(u"回访客户查询"_s, {u"13800138000"_s, u"13900139000"_s, u"13700137000"_s});
    send(*window);
    EXPECT_EQ(sentTo(), (QStringList{u"13800138000"_s, u"13900139000"_s}));
    EXPECT_EQ(prompter_.texts(), QStringList{kNetworkFailure});
    // The old text stays although one message went out: the new one is kept only by a run that
    // comes to its end.
    EXPECT_EQ(kept(u"回访短信"_s), QStringList{u"回访的旧短信"_s});
}

TEST_P(BulkSmsTest, TheBirthdayPresetOffersAndKeepsItsOwnText)
{
    auto window = list(u"往来客商查询"_s, {u"13800138000"_s});
    window->state().QueryPreset = u"查询今天生日的客户"_s;
    send(*window);
    // SetUp keeps nothing for 生日短信, so the dialog starts with one empty text and not with that of
    // 一般短信.
    EXPECT_EQ(window->dialogDefaults_, QList<QStringList>{{QString()}});
    EXPECT_EQ(kept(u"生日短信"_s), QStringList{u"新短信：周末八折"_s}) << "a new row, its id given by the server";
    EXPECT_EQ(kept(u"一般短信"_s), QStringList{u"一般的旧短信"_s});
}

TEST_P(BulkSmsTest, WhatStopsARunBeforeAnythingIsSent)
{
    auto window = list(u"往来客商查询"_s, {u"13800138000"_s});
    // The three stops come before the dialog is opened, which the empty calls_ of all three
    // windows confirm further down.
    window->rights_.clear();
    send(*window);
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoRight});

    // The numbers are found by the caption 手机, so a column under another caption does not count,
    // whatever it contains.
    auto withoutMobiles = list(u"往来客商查询"_s, {u"13800138000"_s}, u"联系电话"_s);
    send(*withoutMobiles);
    EXPECT_EQ(prompter_.texts(), QStringList{u"请先在显示设置中选中手机项目。"_s});

    // A list without an id in its first row ends silently, with neither a message nor a dialog.
    auto empty = list(u"往来客商查询"_s, {u"-"_s});
    send(*empty);
    EXPECT_EQ(prompter_.texts(), QStringList());
    EXPECT_TRUE(window->calls_.isEmpty() && withoutMobiles->calls_.isEmpty() && empty->calls_.isEmpty());

    // The server holds the account: its refusal is shown as it comes.
    window->rights_ = {kRight};
    // The password is emptied first and the user name after it; the reply is the same with one or
    // both missing.
    setAccountSetting(u"短信管理"_s, u"密码"_s, QString());
    send(*window);
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoSmsAccount});
    setAccountSetting(u"短信管理"_s, u"用户名"_s, QString());
    send(*window);
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoSmsAccount});
    EXPECT_EQ(sentTo(), QStringList());
    // A refused run does not keep the text that was typed.
    EXPECT_EQ(kept(u"一般短信"_s), QStringList{u"一般的旧短信"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, BulkSmsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace bulk_sms_test
