// The client's guide as the build makes it, behind the client's windows:
// every help context the windows name and every window class has a page;
// F1 in a window opens that window's page over it (offscreen), a help
// button opens the page of its tab, the main window's "帮助" the contents,
// and a missing guide is reported.

#include "client/client_windows.h"
#include "client/masterdata/tfcchoose.h"
#include "client/masterdata/tfchoose.h"
#include "client/masterdata/tfqxdefine.h"
#include "client/print/tfprintset.h"
#include "client/print/tftmprintset.h"
#include "client/query/chart/tfchart.h"
#include "client/query/query_operations.h"
#include "client/shell/help_contexts.h"
#include "client/shell/installation_role_dialog.h"
#include "platform/dialup/fake_dial_up.h"
#include "platform/help/context_help.h"
#include "platform/help/help_book.h"
#include "platform/help/help_desk.h"
#include "platform/help/help_window.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace help_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

const QString kClientGuide = QStringLiteral(KALVO_GUIDE_DIR "/kalvo-client.qhc");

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
    help::HelpDesk desk_{kClientGuide};
    help::ContextHelp contextHelp_{desk_};
};

TEST_F(ClientHelpTest, EveryContextAndWindowClassHasAPageOfTheGuide)
{
    help::HelpBook book(kClientGuide);
    ASSERT_TRUE(book.isOpen());
    QStringList contexts = client::kNamedHelpContexts;
    // A registered window, without the mode some are registered with ("TFcchoose:编辑").
    for (const QString &window : windows_.windowNames())
        contexts << window.section(u':', 0, 0);
    // The windows that other windows open, and the main window.
    for (const QMetaObject *window :
         {&client::TFmain::staticMetaObject, &client::TFchoose::staticMetaObject, &client::TFcchoose::staticMetaObject,
          &client::TFqxdefine::staticMetaObject, &client::TFprintset::staticMetaObject,
          &client::TFtmprintset::staticMetaObject, &client::TFchart::staticMetaObject,
          &client::InstallationRoleDialog::staticMetaObject})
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
        {u"TFwcheck"_s, {{u"EntryName"_s, u"进货单录入"_s}, {u"EntryAction"_s, u"添加"_s}}, -1, u"documents.html"_s},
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
    EXPECT_TRUE(QTest::qWaitFor([contents] { return contents->model()->rowCount() > 0; }));
}

TEST_F(ClientHelpTest, AMissingGuideIsReported)
{
    help::HelpDesk missing(u"/nonexistent/kalvo-client.qhc"_s);
    missing.show(client::kHelpExchange);
    EXPECT_EQ(missing.window(), nullptr);
    EXPECT_EQ(prompter_.texts(), QStringList{u"找不到帮助文件“/nonexistent/kalvo-client.qhc”。"_s});
}

TEST_F(ClientHelpTest, ScreenshotsOfTheHelpWindow)
{
    desk_.show(client::kHelpCommonQuery);
    ASSERT_NE(desk_.window(), nullptr);
    const auto *contents = desk_.window()->findChild<QTreeView *>(u"HelpContents"_s);
    EXPECT_TRUE(QTest::qWaitFor([contents] { return contents->model()->rowCount() > 0; }));
    QApplication::processEvents();
    test::SaveScreenshot(*desk_.window(), u"help-window.png"_s);
}

} // namespace help_test
