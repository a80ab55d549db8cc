// The query window's runs on books the server posted: the common query with
// its radio choices, totals in the status bar, the stock valued at another
// price, and the by-class walk through the action bar's buttons.
#include "client/query/price_basis.h"
#include "client/query/query_operations.h"
#include "client/query/window/query_windows.h"
#include "client/query/window/tfquery.h"
#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/platform/report/output_tools.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

namespace kalvo::test {
namespace tfquery_run_test {

using namespace Qt::StringLiterals;

// Every purchase posted by these tests carries this one date.
const QString kDate = u"2026-12-14"_s;

// Gives each test a store, two goods, a supplier and an employee, with stock at zero. Tests that
// need stock either post purchases through the server or insert rows themselves, then open a query
// window and read its grid, status bar and action bar through the static helpers.
class TFqueryRunTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        auto set = accountSet();
        store_ = add(*set, u"store"_s, u"name"_s, u"'总店'"_s);
        goodsA_ = add(*set, u"goods"_s, u"number, name, unit, class, jhprice, lsprice, dbprice"_s,
                      u"'A', '茶', '盒', '/饮料/绿茶', 2, 2.675, 2.5"_s);
        goodsB_ = add(*set, u"goods"_s, u"number, name, unit, class, jhprice, lsprice, dbprice"_s,
                      u"'B', '水', '瓶', '/饮料', 0.2, 0.29, 0.25"_s);
        // Both goods get a stock row of zeros, so the quantities the tests expect come from their
        // own purchases alone.
        for (const qint64 goods : {goodsA_, goodsB_})
            add(*set, u"storegoods"_s, u"storeid, goodsid, kcnumber, kcmoney, qckcnumber, qckcmoney"_s,
                QString::number(store_) + u", "_s + QString::number(goods) + u", 0, 0, 0, 0"_s);
        supplier_ = add(*set, u"customer"_s,
                        u"name, class, yfmoney, qcyfmoney, ysmoney, qcysmoney, ysuplimit, xfmoney, jf, gmcs"_s,
                        u"'华光供货商', '/供货商', 0, 0, 0, 0, 0, 0, 0, 0"_s);
        employee_ = add(*set, u"employee"_s, u"number, name"_s, u"'E01', '李营业'"_s);
        // An UPDATE, so it relies on the row being there already. 绿茶 is a child of 饮料; 其它 has no
        // goods and serves the check that an empty class gives no row.
        set->execute(u"UPDATE t_blob SET f_value = ? WHERE f_name = '商品类别'"_s, {u"饮料\r\n\t绿茶\r\n其它\r\n"_s});
        client::RegisterQueryWindows(windows_, operations_);
    }

    // `values` goes into the statement as SQL text, so callers quote strings themselves and keep
    // the values in the order of `columns`. The four-argument arg() substitutes in one pass, so a
    // percent sign in a value is not taken for a placeholder.
    static qint64 add(db::Connection &set, const QString &table, const QString &columns, const QString &values)
    {
        const qint64 id = db::NextTableId(set, table);
        set.execute(u"INSERT INTO %1 (id, %2) VALUES (%3, %4)"_s.arg(table, columns, QString::number(id), values));
        return id;
    }

    // A purchase (quantity > 0) or purchase return of `goods`, stored and audited through the server.
    qint64 purchase(client::TFmain &main, qint64 goods, double quantity, double price)
    {
        // The sign of the quantity picks the document kind and the store field. A return of 1 at
        // price 2 keeps number -1 and amount -2 on its line, while the header's `cjmoney` is the
        // absolute 2.
        const bool back = quantity < 0;
        const QString kind = back ? u"进货退货单"_s : u"进货单"_s;
        const QString amount = QString::number(quantity * price);
        FieldValueList header;
        header.set(u"djtype"_s, kind);
        header.set(u"rq"_s, kDate);
        header.set(back ? u"chstoreid"_s : u"jhstoreid"_s, QString::number(store_));
        header.set(u"customerid"_s, QString::number(supplier_));
        header.set(u"agentid"_s, QString::number(employee_));
        header.set(u"cjmoney"_s, QString::number(qAbs(quantity * price)));
        header.set(u"sfmoney"_s, u"0"_s);
        header.set(u"ifcheck"_s, u"false"_s);
        FieldValueList line;
        line.set(u"goodsid"_s, QString::number(goods));
        line.set(u"number"_s, QString::number(quantity));
        line.set(u"price"_s, QString::number(price));
        line.set(u"zk"_s, u"1"_s);
        line.set(u"je"_s, amount);
        // The document is stored first, and the call returns its id as text; the audit needs that
        // id.
        const QString id = main.data().call(u"writecheckinfo"_s, {kind + u"录入"_s, u"添加"_s, u"0"_s, header.toWire(),
                                                                  WriteDetailLineList({line}), u"false"_s, u"false"_s});
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GT(id.toLongLong(), 0) << id.toStdString();
        EXPECT_EQ(main.data().call(u"shcheck"_s, {kind, id, u"审核"_s, u"yes"_s}), u"true"_s);
        return id.toLongLong();
    }

    std::unique_ptr<client::TFquery> open(client::TFmain &main, const QString &kind)
    {
        auto query = std::make_unique<client::TFquery>(main, windows_, operations_, client::QueryOpening{kind});
        query->show();
        return query;
    }

    // Radio buttons are exclusive by default, and Qt does not uncheck the checked one on request.
    // It is therefore checking the match that moves the choice; a caption that matches none leaves
    // the old choice standing.
    static void check(client::TFquery &query, const QString &caption)
    {
        for (QRadioButton *radio : query.findChild<QScrollArea *>(u"ScrollBox1"_s)->findChildren<QRadioButton *>())
            radio->setChecked(radio->text() == caption);
    }

    // If a caption occurs more than once, the last column counts. `row` defaults to 1, the first
    // row below the captions.
    static QString column(client::TFquery &query, const QString &caption, int row = 1)
    {
        const client::ResultGrid &grid = query.grid();
        return grid.cell(grid.lastColumnOf(caption), row);
    }

    // The texts come in the order of the labels as children, so callers pick a panel by position.
    static QStringList panels(client::TFquery &query)
    {
        QStringList texts;
        for (QLabel *panel : query.statusBar()->findChildren<QLabel *>())
            texts << panel->text();
        return texts;
    }

    // Hidden buttons are passed over, so null means that the caption is not on the bar shown now.
    // This needs a shown window, as isVisible() is false for children of a hidden one.
    static QToolButton *barButton(client::TFquery &query, const QString &caption)
    {
        for (QToolButton *button : query.findChild<QWidget *>(u"Panel2"_s)->findChildren<QToolButton *>())
            if (button->text() == caption && button->isVisible())
                return button;
        return nullptr;
    }

    client::QueryOperations operations_;
    qint64 store_ = 0;
    qint64 goodsA_ = 0;
    qint64 goodsB_ = 0;
    qint64 supplier_ = 0;
    qint64 employee_ = 0;
};

TEST_F(TFqueryRunTest, PurchasesCountByTheCheckedDocumentKindAndTotalInTheStatusBar)
{
    auto main = loggedIn();
    purchase(*main, goodsA_, 5, 2);
    purchase(*main, goodsA_, -1, 2);
    // This purchase is audited and then reversed, and must drop out of every count: if it stayed
    // in, the first case would give 12 instead of 5.
    const qint64 reversed = purchase(*main, goodsA_, 7, 2);
    EXPECT_EQ(main->data().call(u"shcheck"_s, {u"进货单"_s, QString::number(reversed), u"反冲"_s, u"yes"_s}),
              u"true"_s);

    auto query = open(*main, u"进货查询"_s);
    // The three choices run one after another on the same window, so each run also has to replace
    // the rows of the one before. The last adds the other two: 5 - 1 = 4.
    const struct {
        QString radio;
        QString quantity;
    } cases[] = {{u"进货单"_s, u"5"_s}, {u"进货退货单"_s, u"-1"_s}, {u"全部"_s, u"4"_s}};
    for (const auto &c : cases) {
        check(*query, c.radio);
        query->RunCommonTab();
        EXPECT_EQ(column(*query, u"商品全名"_s), u"茶"_s) << c.radio.toStdString();
        EXPECT_EQ(column(*query, u"进货数量"_s), c.quantity) << c.radio.toStdString();
        EXPECT_EQ(column(*query, u"商品全名"_s, 2), QString()) << "one row of goods A";
    }
    EXPECT_EQ(panels(*query).value(0), u"     合计数量：4"_s);
    ASSERT_NE(barButton(*query, u"明细帐(&D)"_s), nullptr);
    EXPECT_FALSE(barButton(*query, u"明细帐(&D)"_s)->isEnabled()) << "not installed";
    // findChildren counts hidden buttons too, so buttons left over from an earlier run would raise
    // this number.
    EXPECT_EQ(query->findChild<QWidget *>(u"Panel2"_s)->findChildren<QToolButton *>().size(), 5)
        << "one set after three runs";
    SaveScreenshot(*query, u"query-purchases.png"_s);
}

// "打印(&P)" prints the purchases of the typed goods under the window's title,
// with "期初" for the empty start date and the status bar's total below the rows.
TEST_F(TFqueryRunTest, PurchasesPrintWithTheirConditionsAndTotal)
{
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    auto main = loggedIn();
    purchase(*main, goodsA_, 5, 2);
    purchase(*main, goodsB_, 3, 0.2);
    // The conditions are stored in the settings database and must be changed before the window
    // opens and takes them up. The empty content removes the start date; the other limits the
    // goods by name.
    for (const auto &[caption, content] : {std::pair{u"起始日期"_s, QString()}, {u"商品全名"_s, u"茶"_s}})
        main->settingsDatabase().execute(
            u"UPDATE readset SET content = ? WHERE rname = '进货查询' AND setname = '查询条件' AND cfname = ?"_s,
            {content, caption});
    auto query = open(*main, u"进货查询"_s);
    query->RunCommonTab();
    ASSERT_EQ(column(*query, u"商品全名"_s), u"茶"_s);

    OutputDir output;
    // The handler is queued before the click because the dialog comes up during it. Rejecting the
    // dialog after printing closes it, so that the click can return.
    driver_.then([](QDialog &dialog) {
        dialog.findChild<QAbstractButton *>(u"SpeedButton11"_s)->click(); // 打印(&P)
        dialog.reject();
    });
    barButton(*query, u"打印(&P)"_s)->click();
    EXPECT_TRUE(driver_.done());
    const QStringList written = output.files();
    // Fatal, because the name of the single file is used next.
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.first().startsWith(u"进货打印-"_s));
    const QString pdf = output.filePath(written.first());
    const QString text = PdfText(pdf);
    for (const QString &shown :
         {u"进货查询"_s, u"起始日期"_s, u"期初"_s, u"商品全名"_s, u"茶"_s, u"合计数量"_s, u"超级用户"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    // Goods B was purchased too, so its absence shows that the name condition reached the
    // printout.
    EXPECT_FALSE(text.contains(u"水"_s)) << text.toStdString();
    SavePdfScreenshot(pdf, u"query-print-purchases.png"_s, 80);
}

TEST_F(TFqueryRunTest, TheStockValuedAtRetailPricesCutsOnTheProductsText)
{
    auto main = loggedIn();
    purchase(*main, goodsA_, 3, 2);
    purchase(*main, goodsB_, 1, 0.2);
    auto query = open(*main, u"库存查询"_s);
    query->RunCommonTab();
    ASSERT_EQ(column(*query, u"商品全名"_s), u"茶"_s);
    client::ChangePriceBasis(query->context(), *query, u"零售价"_s);
    EXPECT_EQ(column(*query, u"零售价"_s), u"2.675"_s);
    // 3 * 2.675 = 8.025 comes out as 8.02, not 8.03; goods B gives 1 * 0.29 = 0.29.
    EXPECT_EQ(column(*query, u"库存金额"_s), u"8.02"_s);
    EXPECT_EQ(column(*query, u"零售价"_s, 2), u"0.29"_s);
    EXPECT_EQ(column(*query, u"库存金额"_s, 2), u"0.29"_s);
    // The run fills the grid afresh, so the price column has to be built again from the basis kept
    // in the window's state.
    query->RunCommonTab();
    EXPECT_EQ(column(*query, u"零售价"_s), u"2.675"_s) << "a run again keeps the chosen price";
}

TEST_F(TFqueryRunTest, TheByClassButtonPutsUpTheByClassBar)
{
    auto main = loggedIn();
    purchase(*main, goodsA_, 3, 2);
    purchase(*main, goodsB_, 1, 0.2);
    auto query = open(*main, u"库存查询"_s);
    query->StartCommonByClass();
    EXPECT_EQ(query->state().QueryMode, u"常用按类查询"_s);
    // Checked before the position below, which dereferences a button of the same bar.
    ASSERT_NE(barButton(*query, u"上一层(&U)"_s), nullptr);
    EXPECT_EQ(barButton(*query, u"商品分布(&F)"_s)->x(), 155);
    EXPECT_EQ(barButton(*query, u"价格方式(&J)"_s), nullptr) << "common mode only";
    EXPECT_EQ(column(*query, u"商品类别"_s), u"饮料"_s);
    // 3 of goods A from the child class 绿茶 and 1 of goods B directly in 饮料 add up to 4: a class
    // includes what lies under it.
    EXPECT_EQ(column(*query, u"库存数量"_s), u"4"_s);
    EXPECT_TRUE(column(*query, u"商品类别"_s, 2).isEmpty()) << "a class without goods gives no row";
    SaveScreenshot(*query, u"query-stock-by-class.png"_s);
}

// The lens stock as a cross-tab: sphere down, cylinder across, the shipped "-/-" choice.
TEST_F(TFqueryRunTest, LensStockShowsItsCrossTab)
{
    auto set = accountSet();
    // Each tuple is one lens with its stock; 3 + 2 gives the total of 5 checked below.
    for (const auto &[sphere, cylinder, quantity] : {std::tuple{"2.25", "0.5", 3}, std::tuple{"1", "0", 2}}) {
        // `%1` is used twice, so the sphere also makes the goods number: 2.25 gives L2.25.
        const qint64 lens = add(*set, u"goods"_s, u"number, name, class, qgd, sgd, jplx"_s,
                                u"'L%1', '树脂镜片', '/镜片/树脂', '%1', '%2', '-/-'"_s.arg(sphere, cylinder));
        // The stock is written directly, without a purchase, so only the current quantity is set
        // and the money and opening figures stay 0.
        add(*set, u"storegoods"_s, u"storeid, goodsid, kcnumber, kcmoney, qckcnumber, qckcmoney"_s,
            u"%1, %2, %3, 0, 0, 0"_s.arg(store_).arg(lens).arg(quantity));
    }
    auto main = loggedIn();
    auto query = open(*main, u"镜片库存查询"_s);
    query->RunCommonTab();
    EXPECT_EQ(panels(*query).value(0), u"     合计库存数量：5"_s);
    SaveScreenshot(*query, u"query-lens-stock.png"_s);
}

} // namespace tfquery_run_test
} // namespace kalvo::test
