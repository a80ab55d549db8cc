// The payroll page's prints on a real server: a month without pay rows
// prints nothing; the salary sheet's totals come from the database, also
// for a row changed after the month was listed; the slips are printed in the
// print dialog into a PDF that holds every employee's pay and the titles.

#include "client/masterdata/pay_print.h"
#include "client/masterdata/tfbaseinfo.h"
#include "client/print/print_layout.h"
#include "platform/db/connection.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/platform/report/output_tools.h"
#include "tests/support/test_databases.h"

#include <QAbstractButton>

namespace pay_print_window_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Runs the payroll page against a real database, once per engine, and judges the prints by the
// stored layout and the text of the PDF. A test calls start() first, which logs in and writes the
// field layout and three employees, then adds pay rows with pay() and opens the window with
// month(). The answer to the print dialog has to be queued with printInTheDialog() before a print
// button's handler is called, because the dialog is dealt with during that call. Layout settings
// and pay rows live in different databases, reached through data_.Dbsetdata() and accountSet().
class PayPrintWindowTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The fixture is constructed before SetUp runs, so ShellFixture already needs an engine at
    // this point; the requirement on the parameter itself is checked afterwards.
    PayPrintWindowTest() : ShellFixture(test::UsableEngine(GetParam())) {}

    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // Logs in and gives the payroll its columns: year, month, employee, gross, deductions, net.
    std::unique_ptr<client::TFmain> start()
    {
        auto main = loggedIn();
        db::Connection &health = data_.Dbsetdata();
        // Removes field rows already stored for this kind, so the grid has exactly the columns
        // listed below.
        health.execute(u"DELETE FROM writeset WHERE setname = '主表字段' AND wname = '工资录入'"_s);
        // Each entry holds efname, cfname and etname, in that order. An empty caption marks the id
        // column, which gets the width -1 where the others get 80.
        const QList<std::tuple<QString, QString, QString>> columns{{u"id"_s, {}, {}},
                                                                   {u"nf"_s, u"年份"_s, {}},
                                                                   {u"yf"_s, u"月份"_s, {}},
                                                                   {u"name,employeeid,id"_s, u"职员"_s, u"employee"_s},
                                                                   {u"yfmoney"_s, u"应发工资"_s, {}},
                                                                   {u"ykmoney"_s, u"应扣工资"_s, {}},
                                                                   {u"sfmoney"_s, u"实发工资"_s, {}}};
        int ord = 0;
        // The statement binds etname before efname, unlike the order in the list above. ord counts
        // up from 0, so the list's order is the grid's order.
        for (const auto &[efname, cfname, etname] : columns)
            health.execute(u"INSERT INTO writeset (wname, setname, etname, efname, cfname, ord, ifw, wkind, wobject, "
                           "readonly, width) VALUES ('工资录入', '主表字段', ?, ?, ?, ?, 'true', '手填', 'dbedit', "
                           "'false', ?)"_s,
                           {etname, efname, cfname, ord++, cfname.isEmpty() ? -1 : 80});
        auto db = accountSet();
        db->execute(
            u"INSERT INTO employee (id, number, name) VALUES (1, 'E1', '张三'), (2, 'E2', '李四'), (3, 'E3', '王五')"_s);
        return main;
    }

    // The net pay is derived from the other two, so a test states just gross and deductions: 1200
    // and 50 store 1150. The year is fixed at 2026, matching the one month() gives the window.
    void pay(qint64 id, const QString &month, qint64 employee, double gross, double deductions)
    {
        accountSet()->execute(u"INSERT INTO pay (id, nf, yf, employeeid, yfmoney, ykmoney, sfmoney) "
                              "VALUES (?, '2026', ?, ?, ?, ?, ?)"_s,
                              {id, month, employee, gross, deductions, gross - deductions});
    }

    // Kind, year and month are set before show(), so the window has them when it first appears.
    // The caller owns the window and must keep main alive longer, as the window is built on it.
    std::unique_ptr<client::TFbaseinfo> month(client::TFmain &main, const QString &month)
    {
        auto window = std::make_unique<client::TFbaseinfo>(main, windows_);
        window->BaseKind = u"工资录入"_s;
        window->PayYear = u"2026"_s;
        window->PayMonth = month;
        window->show();
        return window;
    }

    // The print dialog prints at once and closes.
    void printInTheDialog()
    {
        // The click prints and reject() then closes the dialog; without it the call that opened
        // the dialog would not come back to the test.
        driver_.then([](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"打印设置"_s);
            dialog.findChild<QAbstractButton *>(u"SpeedButton11"_s)->click();
            dialog.reject();
        });
    }

    // The text of the one PDF written.
    QString printedText()
    {
        // The count is a non-fatal check, so the test goes on when nothing was printed; the empty
        // string then makes the text checks fail instead of reading the first entry of an empty
        // list.
        const QStringList written = output_.files();
        EXPECT_EQ(written.size(), 1) << written.join(u' ').toStdString();
        return written.isEmpty() ? QString() : test::PdfText(output_.filePath(written.first()));
    }

    test::OutputDir output_;
};

TEST_P(PayPrintWindowTest, AMonthWithoutPayRowsPrintsNothing)
{
    auto main = start();
    // The one pay row belongs to February, while the window is opened for March.
    pay(1, u"2"_s, 1, 1000, 0);
    auto window = month(*main, u"3"_s);
    // No answer is queued for the dialog, as neither print may open it.
    window->SpeedButton14Click();
    window->SpeedButton15Click();
    EXPECT_FALSE(driver_.seen().contains(u"打印设置"_s));
    EXPECT_EQ(driver_.unexpected(), QStringList());
    EXPECT_TRUE(output_.files().isEmpty());
    // The row may be absent, or present with no content; both mean that no totals were stored.
    const std::optional<client::PrintRow> gross =
        client::PrintLayoutStore(data_.Dbsetdata(), client::kSalarySheet).item(u"下部"_s, u"应发合计"_s);
    EXPECT_TRUE(!gross || gross->content.isEmpty()) << "no totals written";
}

TEST_P(PayPrintWindowTest, TheSheetsTotalsAreReadFromTheDatabase)
{
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    auto main = start();
    // Two rows fall in March, and one in February with its own employee, so that a wrong month
    // would show up both in the sums and in the names.
    pay(1, u"3"_s, 1, 1000, 0);
    pay(2, u"3"_s, 2, 1456.5, 0);
    pay(3, u"2"_s, 3, 999, 9);
    auto window = month(*main, u"3"_s);
    // Changed after the month was listed: the grid still shows 1000.
    accountSet()->execute(u"UPDATE pay SET yfmoney = 2000, sfmoney = 2000 WHERE id = 1"_s);
    printInTheDialog();
    window->SpeedButton14Click();
    EXPECT_TRUE(driver_.done());
    client::PrintLayoutStore sheet(data_.Dbsetdata(), client::kSalarySheet);
    // 2000 + 1456.5 = 3456.5; totals taken from the grid would have come to 2456.5.
    EXPECT_EQ(sheet.item(u"下部"_s, u"应发合计"_s)->content, u"3456.5"_s);
    EXPECT_EQ(sheet.item(u"下部"_s, u"应扣合计"_s)->content, u"0"_s);
    EXPECT_EQ(sheet.item(u"下部"_s, u"实发合计"_s)->content, u"3456.5"_s);
    // The sheet's footer carries the name of the logged-in user.
    EXPECT_EQ(sheet.item(u"表尾"_s, u"操作员"_s)->content, u"超级用户"_s);
    const QString text = printedText();
    for (const QString &shown : {u"工资表"_s, u"应发合计"_s, u"3456.5"_s, u"张三"_s, u"李四"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(u"王五"_s)) << "another month";
}

TEST_P(PayPrintWindowTest, TheSlipsPrintEveryEmployeesPayUnderItsOwnTitles)
{
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    auto main = start();
    // The nets expected in the PDF are 1200 - 50 = 1150, 3456.5 and 800 - 0.5 = 799.5.
    pay(1, u"3"_s, 1, 1200, 50);
    pay(2, u"3"_s, 2, 3456.5, 0);
    pay(3, u"3"_s, 3, 800, 0.5);
    auto window = month(*main, u"3"_s);
    printInTheDialog();
    window->SpeedButton15Click();
    EXPECT_TRUE(driver_.done());
    const QString path = output_.files().isEmpty() ? QString() : output_.filePath(output_.files().first());
    const QString text = printedText();
    for (const QString &shown : {u"工资条"_s, u"张三"_s, u"1150"_s, u"李四"_s, u"3456.5"_s, u"王五"_s, u"799.5"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    EXPECT_EQ(text.count(u"签字"_s), 3) << "the page's head and the titles above slips 2 and 3";
    // The title of a pay column appears as often as the signature title: once in the page's head
    // and once in each of the two title rows.
    EXPECT_EQ(text.count(u"实发工资"_s), 3);
    // The picture is taken from the printed file, so it is skipped when there is none;
    // printedText() has then already recorded the failure.
    if (!path.isEmpty())
        test::SavePdfScreenshot(path, u"printed-salary-slips.png"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, PayPrintWindowTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace pay_print_window_test
