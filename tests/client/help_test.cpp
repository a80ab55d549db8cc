// The client's guide as the build makes it, behind the client's windows:
// every help context the windows name and every window class has a page;
// F1 in a window or a run-time dialog opens its page over it (offscreen), in
// a message box or a dialog without a page the page of the window that
// opened it; a help button opens the page of its tab, the main window's
// "帮助" the contents, and a missing guide is reported. The help window's
// index finds a typed word's page, and its search the pages that hold the
// words (once the guide is indexed).

#include "client/client_windows.h"
#include "client/masterdata/tfcchoose.h"
#include "client/masterdata/tfchoose.h"
#include "client/masterdata/tfqxdefine.h"
#include "client/print/tfprintset.h"
#include "client/print/tftmprintset.h"
#include "client/query/chart/tfchart.h"
#include "client/query/query_operations.h"
#include "client/shell/backup_commands.h"
#include "client/core/help_contexts.h"
#include "client/shell/installation_role_dialog.h"
#include "client/shell/pay_entry.h"
#include "client/shell/session_modes.h"
#include "platform/dialup/fake_dial_up.h"
#include "platform/help/context_help.h"
#include "platform/help/help_book.h"
#include "platform/help/help_desk.h"
#include "platform/help/help_index_page.h"
#include "platform/help/help_search_page.h"
#include "platform/help/help_window.h"
#include "platform/report/report_preview.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/widget_prompter.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/patience.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHelpIndexModel>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>

namespace help_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

const QString kClientGuide = QStringLiteral(KALVO_GUIDE_DIR "/kalvo-client.qhc");
// How long the guide's indexing or a search may take on a busy machine: a
// bound that only a fault reaches.
constexpr int kSearchBound = 300000;

// A page of the guide as "file#anchor".
QString PageName(const QUrl &page)
{
    return page.hasFragment() ? page.fileName() + u'#' + page.fragment() : page.fileName();
}

class ClientHelpTest : public test::ShellFixture
{
protected:
    ClientHelpTest()
    {
        client::RegisterClientWindows(windows_, operations_, [] { return std::make_unique<dialup::FakeDialUp>(); });
    }

    // Presses F1 in `window` and closes it; answers the page shown over it.
    QString pageOnF1(QDialog &window)
    {
        QTest::keyClick(&window, Qt::Key_F1);
        const QString shown = shownPage(window);
        window.reject();
        return shown;
    }

    // The help window, showing the contents.
    help::HelpWindow &helpWindow()
    {
        desk_.showContents();
        return *desk_.window();
    }

    // The page the help window shows, and whether it stands over `window`.
    QString shownPage(const QWidget &window) const
    {
        const help::HelpWindow *shown = desk_.window();
        if (!shown || !shown->isVisible())
            return u"(no help window)"_s;
        if (shown->parentWidget() != &window)
            return u"(help window beside the modal window)"_s;
        return PageName(shown->page());
    }

    client::QueryOperations operations_;
    QTemporaryDir searchFolder_;
    help::HelpDesk desk_{kClientGuide, searchFolder_.path()};
    help::ContextHelp contextHelp_{desk_};
};

TEST_F(ClientHelpTest, EveryContextAndWindowClassHasAPageOfTheGuide)
{
    help::HelpBook book(kClientGuide, searchFolder_.path());
    ASSERT_TRUE(book.isOpen());
    QStringList contexts = client::kNamedHelpContexts;
    // The run-time dialogs with pages of their own, by mode (the payroll list
    // names the mode of its month too), and the backup's save dialog, by caption.
    contexts << client::kChooseSetMode << client::kLoginMode << client::kWorkDateMode << client::kDateRangeMode
             << client::kPasswordMode << client::kSignInMode << client::kPayMode << client::kBackupCaption;
    // A registered window, without the mode some are registered with ("TFcchoose:编辑").
    for (const QString &window : windows_.windowNames())
        contexts << window.section(u':', 0, 0);
    // The windows that other windows open, and the main window.
    for (const QMetaObject *window :
         {&client::TFmain::staticMetaObject, &client::TFchoose::staticMetaObject, &client::TFcchoose::staticMetaObject,
          &client::TFqxdefine::staticMetaObject, &client::TFprintset::staticMetaObject,
          &client::TFtmprintset::staticMetaObject, &client::TFchart::staticMetaObject,
          &report::ReportPreview::staticMetaObject, &client::InstallationRoleDialog::staticMetaObject})
        contexts << help::ClassContext(*window);
    QStringList missing;
    for (const QString &context : std::as_const(contexts)) {
        if (!book.knows(context))
            missing << context;
    }
    EXPECT_EQ(missing, QStringList());
}

struct F1Case {
    QString window;
    QList<QPair<QString, QString>> fields;
    int tab; // of a window with tabs, the one F1 is pressed on; -1 for none
    QString page;
};

TEST_F(ClientHelpTest, F1InAWindowOpensItsPageOverIt)
{
    // clang-format off
    const QList<F1Case> cases = {
        {u"TFquery"_s, {{u"QueryKind"_s, u"库存查询"_s}}, 0, u"queries.html#common"_s},
        {u"TFquery"_s, {{u"QueryKind"_s, u"库存查询"_s}}, 1, u"queries.html#custom"_s},
        {u"TFset"_s, {{u"SetKind"_s, u"录入"_s}, {u"SetName"_s, u"进货单录入"_s}, {u"EntryPart"_s, u"主表"_s}}, -1, u"printing.html#columns"_s},
        {u"TFdcalldata"_s, {}, -1, u"exchange.html"_s},
        {u"TFgetfddata"_s, {}, -1, u"exchange.html"_s},
        {u"TFyjc"_s, {}, -1, u"opening-and-month-end.html#month-end"_s},
        {u"TFbaseinfo"_s, {{u"BaseKind"_s, u"商品录入"_s}}, -1, u"master-data.html#lists"_s},
        {u"TFbaseinfo"_s, {{u"BaseKind"_s, u"工资录入"_s}, {u"PayYear"_s, u"2026"_s}, {u"PayMonth"_s, u"12"_s}}, -1, u"tools.html#payroll"_s},
        {u"TFwcheck"_s, {{u"EntryName"_s, u"进货单录入"_s}, {u"EntryAction"_s, u"添加"_s}}, -1, u"documents.html"_s},
        // A query kind with a page of its own leads there, but from a tab to the tab's page.
        {u"TFquery"_s, {{u"QueryKind"_s, u"商品价格查询"_s}}, -1, u"tools.html#prices"_s},
        {u"TFquery"_s, {{u"QueryKind"_s, u"商品价格查询"_s}}, 1, u"queries.html#custom"_s},
        {u"TFquery"_s, {{u"QueryKind"_s, u"库存盘点"_s}}, -1, u"queries.html#stocktake"_s},
    };
    // clang-format on
    auto main = loggedIn();
    for (const F1Case &c : cases) {
        QString shown;
        driver_.then([&](QDialog &dialog) {
            QWidget *target = &dialog;
            if (c.tab >= 0) {
                auto *tabs = dialog.findChild<QTabWidget *>(u"PageControl1"_s);
                tabs->setCurrentIndex(c.tab);
                target = tabs->currentWidget();
            }
            QTest::keyClick(target, Qt::Key_F1);
            shown = shownPage(dialog);
            dialog.reject();
        });
        main->OpenWindow({c.window, c.fields});
        EXPECT_EQ(shown, c.page) << c.window.toStdString() << " " << c.tab;
    }
}

TEST_F(ClientHelpTest, F1InARunTimeDialogOpensThePageOfItsMode)
{
    const struct {
        QString mode;
        QStringList defaults;
        QString page;
    } cases[] = {
        {client::kChooseSetMode, {}, u"first-start.html#account-set"_s},
        {client::kLoginMode, {}, u"first-start.html#login"_s},
        {client::kWorkDateMode, {}, u"first-start.html#work-date"_s},
        {client::kDateRangeMode, {}, u"document-lists.html#date-range"_s},
        {client::kPasswordMode, {u"超级用户"_s, QString()}, u"master-data.html#users"_s},
        {client::kSignInMode, {}, u"tools.html#sign-in"_s},
        {client::kPayMode, {u"2026"_s, u"12"_s}, u"tools.html#payroll"_s},
        // A mode without a page of its own leads to the page of the window that opened it.
        {u"修改商品价格"_s, {}, u"main-window.html"_s},
    };
    auto main = loggedIn();
    for (const auto &c : cases) {
        QString shown;
        driver_.then([&](QDialog &dialog) { shown = pageOnF1(dialog); });
        main->ShowDialog(c.mode, c.defaults);
        EXPECT_EQ(shown, c.page) << c.mode.toStdString();
    }
    EXPECT_TRUE(driver_.unexpected().isEmpty()) << driver_.unexpected().join(u' ').toStdString();
}

TEST_F(ClientHelpTest, F1InThePrintPreviewOpensItsPage)
{
    report::ReportPage page;
    page.jobTitle = u"进货单打印"_s;
    report::ReportPreview preview(page, {});
    QString shown;
    driver_.then([&](QDialog &dialog) { shown = pageOnF1(dialog); });
    preview.exec();
    EXPECT_EQ(shown, u"printing.html#preview"_s);
}

// The system's own file dialog, not the script's: F1 there opens the backup's page.
TEST_F(ClientHelpTest, F1InTheBackupsSaveDialogOpensTheBackupPage)
{
    auto main = loggedIn();
    widgets::WidgetPrompter dialogs;
    const ui::ScopedPrompter shown(dialogs);
    QString page;
    QString title;
    driver_.then([&](QDialog &dialog) {
        title = dialog.windowTitle();
        EXPECT_TRUE(qobject_cast<QFileDialog *>(&dialog));
        page = pageOnF1(dialog);
    });
    main->clickItem(u"N134"_s);
    EXPECT_EQ(title, client::kBackupCaption);
    EXPECT_EQ(page, u"backup.html#backup"_s);
}

// A message box raised in a window leads to that window's page.
TEST_F(ClientHelpTest, F1InAMessageBoxOpensThePageOfTheWindowThatRaisedIt)
{
    auto main = loggedIn();
    widgets::WidgetPrompter boxes;
    const ui::ScopedPrompter shown(boxes);
    QString page;
    driver_.then([&](QDialog &window) {
        test::OnNestedDialog(window, [&](QDialog &box) {
            EXPECT_TRUE(qobject_cast<QMessageBox *>(&box));
            page = pageOnF1(box);
        });
        // The box stands over the active window, as over the one the user works in.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ui::ShowMessage(u"系统现在为期初建帐阶段，不能进行月结存。"_s);
        window.reject();
    });
    main->OpenWindow({u"TFyjc"_s, {}});
    EXPECT_EQ(page, u"opening-and-month-end.html#month-end"_s);
}

TEST_F(ClientHelpTest, TheHelpButtonOfTheCustomQueryOpensItsPage)
{
    auto main = loggedIn();
    QString shown;
    driver_.then([&](QDialog &dialog) {
        dialog.findChild<QAbstractButton *>(u"SpeedButton8"_s)->click();
        shown = shownPage(dialog);
        dialog.reject();
    });
    main->OpenWindow({u"TFquery"_s, {{u"QueryKind"_s, u"库存查询"_s}}});
    EXPECT_EQ(shown, u"queries.html#custom"_s);
}

TEST_F(ClientHelpTest, TheMainWindowsHelpOpensTheContents)
{
    auto main = loggedIn();
    main->item(u"N150"_s)->trigger();
    ASSERT_NE(desk_.window(), nullptr);
    EXPECT_TRUE(desk_.window()->isVisible());
    EXPECT_EQ(PageName(desk_.window()->page()), u"index.html"_s);
    EXPECT_EQ(desk_.window()->parentWidget(), nullptr);
    const auto *contents = desk_.window()->findChild<QTreeView *>(u"HelpContents"_s);
    EXPECT_TRUE(QTest::qWaitFor([contents] { return contents->model()->rowCount() > 0; }, test::kPatienceMs));
}

TEST_F(ClientHelpTest, AMissingGuideIsReported)
{
    help::HelpDesk missing(u"/nonexistent/kalvo-client.qhc"_s, searchFolder_.path());
    missing.show(client::kHelpExchange);
    EXPECT_EQ(missing.window(), nullptr);
    EXPECT_EQ(prompter_.texts(), QStringList{u"找不到帮助文件“/nonexistent/kalvo-client.qhc”。"_s});
}

// A word typed in the index narrows the list to the words that hold it;
// Enter shows the page of the best match.
TEST_F(ClientHelpTest, TheIndexFindsTheTypedWordsPage)
{
    help::HelpWindow &window = helpWindow();
    window.showTab(window.index());
    auto *typed = window.findChild<QLineEdit *>(u"HelpIndexWord"_s);
    const auto *words = window.findChild<QListView *>(u"HelpIndex"_s);
    ASSERT_TRUE(QTest::qWaitFor([words] { return words->model()->rowCount() > 0; }, kSearchBound));
    const struct {
        QString typed, page;
        QStringList listed; // some of the words left in the list
    } cases[] = {
        {u"月结存"_s, u"opening-and-month-end.html#month-end"_s, {u"月结存"_s}},
        {u"备份"_s, u"backup.html#backup"_s, {u"备份"_s, u"数据备份"_s}},
        {u"红字反冲"_s, u"documents.html#reversal"_s, {u"红字反冲"_s}},
        {u"物价"_s, u"tools.html#prices"_s, {u"物价管理"_s}},
    };
    for (const auto &c : cases) {
        typed->setText(c.typed);
        QStringList listed;
        for (int row = 0; row < words->model()->rowCount(); ++row)
            listed << words->model()->index(row, 0).data().toString();
        for (const QString &word : c.listed)
            EXPECT_TRUE(listed.contains(word)) << c.typed.toStdString() << ": " << listed.join(u' ').toStdString();
        QTest::keyClick(typed, Qt::Key_Return);
        EXPECT_EQ(PageName(window.page()), c.page) << c.typed.toStdString();
    }
}

// The search indexes the guide on demand: it waits for the index, then finds
// Chinese inside sentences as well as in headings.
TEST_F(ClientHelpTest, TheSearchFindsThePagesThatHoldTheWords)
{
    help::HelpWindow &window = helpWindow();
    window.showTab(window.search());
    QHelpSearchEngine *engine = window.search().engine();
    ASSERT_TRUE(engine);
    QSignalSpy indexed(engine, &QHelpSearchEngine::indexingFinished);
    ASSERT_TRUE(indexed.wait(kSearchBound));
    const struct {
        QString words, page;
    } cases[] = {
        {u"月结存"_s, u"opening-and-month-end.html"_s},
        {u"备份"_s, u"backup.html"_s},
        {u"盘点"_s, u"queries.html"_s},
        {u"最近进价"_s, u"tools.html"_s},
    };
    for (const auto &c : cases) {
        QSignalSpy searched(engine, &QHelpSearchEngine::searchingFinished);
        window.search().search(c.words);
        ASSERT_TRUE(searched.wait(kSearchBound)) << c.words.toStdString();
        QStringList pages;
        for (const QHelpSearchResult &result : engine->searchResults(0, engine->searchResultCount()))
            pages << result.url().fileName();
        EXPECT_TRUE(pages.contains(c.page)) << c.words.toStdString() << ": " << pages.join(u' ').toStdString();
    }
    EXPECT_EQ(window.findChild<QHelpSearchQueryWidget *>()->searchInput(), u"最近进价"_s);

    // A result's link shows its page.
    auto *results = window.findChild<QHelpSearchResultWidget *>(u"HelpSearchResults"_s);
    Q_EMIT results->requestShowLink(engine->searchResults(0, 1).value(0).url());
    EXPECT_EQ(window.page().fileName(), u"tools.html"_s);
}

TEST_F(ClientHelpTest, ScreenshotsOfTheHelpWindow)
{
    help::HelpWindow &window = helpWindow();
    window.showPage(desk_.book()->pageOf(client::kHelpCommonQuery));
    const auto *contents = window.findChild<QTreeView *>(u"HelpContents"_s);
    EXPECT_TRUE(QTest::qWaitFor([contents] { return contents->model()->rowCount() > 0; }, kSearchBound));
    QApplication::processEvents();
    test::SaveScreenshot(window, u"help-window.png"_s);

    window.showTab(window.index());
    const auto *words = window.findChild<QListView *>(u"HelpIndex"_s);
    EXPECT_TRUE(QTest::qWaitFor([words] { return words->model()->rowCount() > 0; }, kSearchBound));
    window.findChild<QLineEdit *>(u"HelpIndexWord"_s)->setText(u"备份"_s);
    QTest::keyClick(window.findChild<QLineEdit *>(u"HelpIndexWord"_s), Qt::Key_Return);
    EXPECT_EQ(PageName(window.page()), u"backup.html#backup"_s);
    QApplication::processEvents();
    test::SaveScreenshot(window, u"help-window-index.png"_s);

    window.showTab(window.search());
    QHelpSearchEngine *engine = window.search().engine();
    ASSERT_TRUE(engine);
    QSignalSpy searched(engine, &QHelpSearchEngine::searchingFinished);
    window.search().search(u"月结存"_s);
    ASSERT_TRUE(searched.wait(kSearchBound));
    ASSERT_GT(engine->searchResultCount(), 0);
    Q_EMIT window.findChild<QHelpSearchResultWidget *>()->requestShowLink(engine->searchResults(0, 1).value(0).url());
    QApplication::processEvents();
    test::SaveScreenshot(window, u"help-window-search.png"_s);
}

} // namespace help_test
