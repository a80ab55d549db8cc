// The progress window's pages and texts by mode, and the handlers of the
// client's archive engine: progress into the window, the error texts, the
// next disk, and a restored database under the current set's name.

#include "client/shell/client_backup_file.h"
#include "client/shell/tfmyhint.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/client/screenshot.h"
#include "tests/support/qstring_printer.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace progress_window_test {

using namespace kalvo;

// Pages are told apart by object name. The search takes the window's only stacked widget for
// granted and does not check for null.
QString PageOf(client::Tfmyhint &hint)
{
    return hint.findChild<QStackedWidget *>()->currentWidget()->objectName();
}

TEST(ProgressWindow, ModesChooseThePageAndText)
{
    // An empty `text` marks the mode whose page has no fixed sentence to compare. The five others
    // share the page `ybhint` and differ only in what `Label4` says.
    const struct {
        QString mode, page, text;
    } cases[] = {
        {"数据备份恢复", "backuphint", {}},
        {"准备导出数据", "ybhint", "系统正在准备将要导出的数据，请稍候..."},
        {"验证数据", "ybhint", "系统正在验证数据，请稍候..."},
        {"准备备份数据", "ybhint", "系统正在准备将要备份的数据，请稍候..."},
        {"备份数据", "ybhint", "系统正在备份数据，请稍候..."},
        {"恢复数据", "ybhint", "系统正在恢复数据，请稍候..."},
    };
    for (const auto &c : cases) {
        client::Tfmyhint hint("数据备份", c.mode);
        EXPECT_EQ(PageOf(hint), c.page) << c.mode.toStdString();
        if (!c.text.isEmpty()) {
            EXPECT_EQ(hint.Label4->text(), c.text) << c.mode.toStdString();
        }
    }
    client::Tfmyhint hint("数据备份", "准备备份数据");
    EXPECT_TRUE(hint.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(hint.windowFlags() & Qt::WindowCloseButtonHint);
    hint.showNow();
    test::SaveScreenshot(hint, "progress-window-preparing.png");
    // Switching the mode on a live window must turn the page and leave the percentage and file
    // name blank until the first progress report.
    hint.setHintMode("数据备份恢复");
    EXPECT_EQ(PageOf(hint), "backuphint");
    EXPECT_EQ(hint.Label2->text(), "");
    EXPECT_EQ(hint.Label3->text(), "");
    EXPECT_EQ(hint.findChild<QLabel *>("Label1")->text(), "已完成：");
}

TEST(ProgressWindow, TheEngineFeedsTheWindowAndTellsItsErrors)
{
    ui::ScriptedPrompter prompter;
    // Routes the prompts to the scripted prompter while in scope. Declared after the prompter, it
    // is destroyed first and never refers to a dead one.
    ui::ScopedPrompter prompts(prompter);
    client::Tfmyhint hint("数据备份", "数据备份恢复");
    client::ClientBackupFile backup(hint, "shop2");
    bool go = true;
    // The handlers are called directly, as the engine would call them, so no archive is read or
    // written.
    backup.engine().OnProgress("/srv/snapshot/7/shop2.gdb", 42, go);
    EXPECT_EQ(hint.Label2->text(), "42%");
    EXPECT_EQ(hint.Label3->text(), "/srv/snapshot/7/shop2.gdb");
    EXPECT_EQ(hint.ProgressBar1->value(), 42);
    hint.showNow();
    test::SaveScreenshot(hint, "progress-window-archiving.png");

    for (const auto &[answer, continues] : {std::pair{ui::Button::Ok, true}, std::pair{ui::Button::Cancel, false}}) {
        prompter.queueAnswer(answer);
        // `go` is an output: Ok leaves it true so the engine carries on, Cancel sets it to false.
        // The disk number 2 reappears in the prompt as 第2张.
        backup.engine().OnNeedDisk(2, go);
        EXPECT_EQ(go, continues);
    }
    EXPECT_EQ(prompter.shown().last().text, "请插入第2张软盘");
    EXPECT_EQ(prompter.shown().last().caption, "确认");

    prompter.clear();
    backup.engine().OnError(4, "无法写入文件夹 /media/usb：没有权限。");
    EXPECT_EQ(prompter.texts(), QStringList{"无法写入文件夹 /media/usb：没有权限。"}) << "shown as the engine says it";
}

TEST(ProgressWindow, ARestoredDatabaseTakesTheCurrentSetsName)
{
    const struct {
        QString stored, restored;
    } cases[] = {
        {"/d/common.gdb", "/d/shop2.gdb"},
        {"/d/shop2.gdb", "/d/shop2.gdb"},
        {"/d/common.GDB", "/d/common.GDB"}, // the extension is compared exactly
        {"/d/writeset.db", "/d/writeset.db"},
    };
    // Only the base name of a `.gdb` file is replaced and its folder is kept, so /d/common.gdb
    // becomes /d/shop2.gdb. Other files come back under their stored names.
    for (const auto &c : cases)
        EXPECT_EQ(client::RestoredFileName(c.stored, "shop2"), c.restored) << c.stored.toStdString();
    client::Tfmyhint hint("恢复数据", "数据备份恢复");
    client::ClientBackupFile backup(hint, "shop2");
    QString name = "/d/common.gdb";
    bool restore = false;
    // Both `name` and `restore` are passed by reference. The handler rewrites the path in place
    // and must set `restore` itself, which is why it starts out false here.
    backup.engine().OnRestoreFile(name, 0, restore);
    EXPECT_EQ(name, "/d/shop2.gdb");
    EXPECT_TRUE(restore);
}

} // namespace progress_window_test
