// The server window's account-set actions, with its questions answered by a script.

#include "platform/db/data_folder.h"
#include "platform/ui/scripted_prompter.h"
#include "server/accountset/account_sets.h"
#include "server/settings/server_settings.h"
#include "server/window/server_window.h"

#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalvo;
using ui::Button;

class ServerWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db::EnsureDataFolders(folder_.filePath("data")));
        settings_ = std::make_unique<server::ServerSettings>(folder_.filePath("data"));
        sets_ = std::make_unique<server::AccountSets>(*settings_);
        sets_->ensureEnabledSet();
        ASSERT_EQ(sets_->create("分店", "branch"), "");
        window_ = std::make_unique<server::ServerWindow>(*settings_, *sets_);
    }
    QTableWidget *Grid() { return window_->findChild<QTableWidget *>("StringGrid1"); }
    QString Cell(int row, int column)
    {
        const QTableWidgetItem *item = Grid()->item(row, column);
        return item ? item->text() : QString();
    }
    void Click(const char *button) { window_->findChild<QPushButton *>(button)->click(); }

    QTemporaryDir folder_;
    std::unique_ptr<server::ServerSettings> settings_;
    std::unique_ptr<server::AccountSets> sets_;
    std::unique_ptr<server::ServerWindow> window_;
    ui::ScriptedPrompter prompter_;
    ui::ScopedPrompter scoped_{prompter_};
};

TEST_F(ServerWindowTest, TheGridListsTheSetsWithAnEmptyRowBelow)
{
    EXPECT_EQ((QStringList{Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3)}), (QStringList{"1", "默认帐套", "common", "√"}));
    EXPECT_EQ((QStringList{Cell(1, 1), Cell(1, 2), Cell(1, 3)}), (QStringList{"分店", "branch", ""}));
    EXPECT_GE(Grid()->rowCount(), 3);
    EXPECT_EQ(Cell(2, 1), "");
}

TEST_F(ServerWindowTest, TheEnabledSetIsNeverDeleted)
{
    Grid()->setCurrentCell(0, 1);
    Click("SpeedButton4");
    EXPECT_EQ(prompter_.texts(), QStringList{"当前启用的帐套不能被删除。"});
    EXPECT_EQ(settings_->accountSets().size(), 2);
}

TEST_F(ServerWindowTest, DeletingAsksTwiceAndANoKeepsTheSet)
{
    Grid()->setCurrentCell(1, 1);
    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::No);
    Click("SpeedButton4");
    EXPECT_EQ(prompter_.texts().size(), 2);
    EXPECT_EQ(settings_->accountSets().size(), 2);

    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::Yes);
    Click("SpeedButton4");
    EXPECT_EQ(settings_->accountSets().size(), 1);
    EXPECT_EQ(Cell(1, 1), "");
}

TEST_F(ServerWindowTest, EnablingTheEnabledSetDoesNothing)
{
    Grid()->setCurrentCell(0, 1);
    Click("SpeedButton5");
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_F(ServerWindowTest, SavesAScreenshotToLookAt)
{
    window_->resize(760, 420);
    window_->show();
    QDir().mkpath(KALVO_SCREENSHOT_DIR);
    EXPECT_TRUE(window_->grab().save(QStringLiteral(KALVO_SCREENSHOT_DIR "/server_window.png")));
}
