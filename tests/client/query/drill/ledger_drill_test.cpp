// 明细帐 and 往来对帐 on a real server with documents the server posted: the
// stock ledger by store, period and class, the subject ledger of a subject
// and of a class, the partner ledger and the statement, the conditions each
// writes into its detail kind, and the detail window offscreen on readtemp.

#include "client/query/detail/tfqdetail.h"
#include "client/query/drill/ledger_detail.h"
#include "client/query/result_grid.h"
#include "client/core/class_tree.h"
#include "client/core/query_doors.h"
#include "common/wire_number.h"
#include "tests/client/query/drill/ledger_books.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/screenshot.h"

#include <functional>
#include <gtest/gtest.h>

namespace ledger_drill_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The query window without widgets that keeps readtemp as the detail window found it.
class LedgerWindow : public test::FakeQueryWindow
{
public:
    using FakeQueryWindow::FakeQueryWindow;

    // Stands in for opening the detail window: it copies readtemp first, lets onOpen_ look at the
    // same state, and then passes the call on to the fake. The copy has to be made here because
    // several drills drop readtemp once this call has returned.
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override
    {
        readTemp_ = scratch().query(u"select * from readtemp"_s);
        if (onOpen_)
            onOpen_();
        return FakeQueryWindow::OpenWindow(window, fields);
    }

    // The grid of one selected row: `captions` in row 0 (empty ones hidden, then "行号"), `cells` in row 1.
    void select(const QStringList &captions, const QStringList &cells)
    {
        grid().setGridColumns(int(captions.size()));
        // The columns up to and including "行号" are fixed, so captions of an empty one, "行号" and
        // "商品全名" give 1 + 1 = 2 fixed columns.
        grid().setFixedColumns(int(captions.indexOf(u"行号"_s)) + 1);
        for (int column = 0; column < captions.size(); ++column) {
            grid().setCell(column, 0, captions[column]);
            // `cells` is indexed by the caption's column, so it must be at least as long as
            // `captions`.
            grid().setCell(column, 1, cells[column]);
        }
        setCurrentRow(1);
    }

    // readtemp's rows, each the named fields joined by blanks, numbers in the wire's form, empty as "-".
    QStringList rows(const QStringList &fields) const
    {
        QStringList texts;
        for (const db::Row &row : readTemp_) {
            QStringList cells;
            for (const QString &field : fields) {
                const QVariant &value = row.value(field);
                // A null becomes "-" so that it stays distinct from a stored 0. A double goes
                // through FormatWireNumber, so the expected texts do not depend on how QVariant
                // prints it.
                cells << (value.isNull()                        ? u"-"_s
                          : value.typeId() == QMetaType::Double ? FormatWireNumber(value.toDouble())
                                                                : value.toString());
            }
            texts << cells.join(u' ');
        }
        return texts;
    }

    // Holds the rows of the last window opened. A drill that opens nothing leaves the earlier rows
    // here, so such cases are checked through calls_ instead.
    db::RowSet readTemp_;
    // An optional hook that runs while readtemp still exists, which is what lets a test show the
    // real TFqdetail on it.
    std::function<void()> onOpen_;
};

// The document type and store, then quantity and amount coming in, going out, and left after the
// row. In the ledgers below a row fills one side and leaves the other null.
const QStringList kStockFields{u"djtype"_s,   u"storename"_s, u"rknumber"_s, u"rkmoney"_s,
                               u"cknumber"_s, u"ckmoney"_s,   u"kcnumber"_s, u"kcmoney"_s};
// The document type, the amount added, the amount taken off, and the balance after the row.
const QStringList kBalanceFields{u"djtype"_s, u"zjmoney"_s, u"jsmoney"_s, u"ljmoney"_s};
const QString kStockDetail = u"库存明细查询"_s;

class LedgerDrill : public test::LedgerBooks
{
protected:
    bool readTempExists() { return data_.Dbywdata().hasTable(u"readtemp"_s); }

    std::unique_ptr<LedgerWindow> window(const QString &kind)
    {
        auto window = std::make_unique<LedgerWindow>(data_, main_->login(), kind);
        // The first and last day given to the date dialog. They stay in place from one drill to
        // the next, so a test sets them again for another period and clears them to act out a
        // cancelled dialog.
        window->dialogAnswers_ = {u"2024-03-01"_s, u"2024-03-31"_s};
        return window;
    }

    // The detail window as the drill-down opens it, offscreen, with its status bar's panels.
    std::unique_ptr<TFqdetail> showDetail(const QString &kind)
    {
        auto detail = std::make_unique<TFqdetail>(*main_, DetailCall{.DetailKind = kind});
        detail->show();
        return detail;
    }
};

TEST_P(LedgerDrill, TheStockLedgerByStoreAndPeriod)
{
    postStockBooks(*main_);
    auto stock = window(u"库存查询"_s);
    // The hidden first column carries the goods id as the row's key, while the shown name is what
    // ends up in the detail's condition 商品全名.
    stock->select({{}, u"行号"_s, u"商品全名"_s}, {QString::number(goods_), u"1"_s, u"X"_s});
    QStringList panels;
    // The real window is built inside the hook because it reads readtemp, which is gone by the
    // time ShowLedgerDetail returns.
    stock->onOpen_ = [&] {
        auto detail = showDetail(kStockDetail);
        panels = detail->StatusPanelTexts();
        test::SaveScreenshot(*detail, u"drill_stock_ledger.png"_s);
    };
    ShowLedgerDetail(*stock, *stock);
    EXPECT_EQ(stock->calls_, (QStringList{u"ShowDialog 日期录入"_s, u"OpenWindow TFqdetail"_s}));
    // The call carries the detail kind and nothing else; the store, period and opening balance
    // travel through the condition rows of that kind in readset.
    EXPECT_EQ(client::DetailList::argsOf({{}, stock->openedFields_.value(0)}),
              client::DetailList::Args{.kind = kStockDetail});
    EXPECT_EQ(conditions(kStockDetail), u"商品全名=X 分店仓库= 起始日期=2024-03-01 终止日期=2024-03-31 此前库存余量=15 "
                                        u"此前库存余额=150"_s);
    // The balance runs on from the opening 15 pieces and 150: the sale takes 4 and 40, leaving 11
    // and 110, then the surplus adds 1 and 10, giving 12 and 120.
    EXPECT_EQ(stock->rows(kStockFields),
              (QStringList{u"零售单 甲店 - - 4 40 11 110"_s, u"报溢单 甲店 1 10 - - 12 120"_s}));
    // The panels add up the movements of the period and leave the opening balance out.
    EXPECT_EQ(panels, (QStringList{u"     入库数量合计：1"_s, u"     出库数量合计：4"_s, u"     入库金额合计：10"_s,
                                   u"     出库金额合计：40"_s}));
    EXPECT_FALSE(readTempExists()) << "deleted after the window";
    stock->onOpen_ = nullptr;

    // The store comes from the query kind's own condition row. For 甲店 the opening is 12 instead of
    // 15, as 3 pieces went to 乙店 in February; the rows then run 12 - 4 = 8 and 8 + 1 = 9.
    setCondition(u"库存查询"_s, u"分店仓库"_s, u"甲店"_s);
    ShowLedgerDetail(*stock, *stock);
    EXPECT_EQ(conditions(kStockDetail), u"商品全名=X 分店仓库=甲店 起始日期=2024-03-01 终止日期=2024-03-31 "
                                        u"此前库存余量=12 此前库存余额=120"_s);
    EXPECT_EQ(stock->rows(kStockFields), (QStringList{u"零售单 甲店 - - 4 40 8 80"_s, u"报溢单 甲店 1 10 - - 9 90"_s}));

    stock->dialogAnswers_ = {u"2024-02-01"_s, u"2024-02-29"_s};
    ShowLedgerDetail(*stock, *stock);
    EXPECT_TRUE(conditions(kStockDetail).endsWith(u"此前库存余量=10 此前库存余额=100"_s));
    // February starts at 10 pieces in 甲店: 10 + 5 = 15 after the purchase and 15 - 3 = 12 after the
    // transfer, which is the opening that March showed above.
    EXPECT_EQ(stock->rows(kStockFields),
              (QStringList{u"进货单 甲店 5 50 - - 15 150"_s, u"同价调拨单 甲店 - - 3 30 12 120"_s}));

    setCondition(u"库存查询"_s, u"分店仓库"_s, QString());
    ShowLedgerDetail(*stock, *stock);
    QStringList rows = stock->rows({u"djtype"_s, u"storename"_s, u"rknumber"_s, u"cknumber"_s});
    EXPECT_EQ(rows.first(), u"进货单 甲店 5 -"_s);
    // The purchase is checked as the first row before sorting. The two transfer rows are then
    // compared sorted, so the test does not depend on which store's side comes first.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{u"同价调拨单 乙店 3 -"_s, u"同价调拨单 甲店 - 3"_s, u"进货单 甲店 5 -"_s}))
        << "a transfer: one row at each store, its side";
    // Over both stores the transfer cancels out: 10 + 5 - 3 + 3 = 15, so the last balance is the
    // same whichever side is listed first.
    EXPECT_EQ(stock->rows({u"kcnumber"_s, u"kcmoney"_s}).last(), u"15 150"_s);

    stock->dialogAnswers_.clear();
    stock->calls_.clear();
    ShowLedgerDetail(*stock, *stock);
    EXPECT_EQ(stock->calls_, QStringList{u"ShowDialog 日期录入"_s}) << "cancelled: no window";
}

TEST_P(LedgerDrill, TheStockLedgerOfAClassLeavesLinesOfFourZerosOut)
{
    postStockBooks(*main_);
    auto set = accountSet();
    // A posted document written straight into the tables, dated inside the period, whose single
    // line moves nothing.
    const qint64 empty = test::InsertRow(*set, u"maincheck"_s,
                                         {{u"djtype"_s, u"报溢单"_s},
                                          {u"rq"_s, u"2024-03-12"_s},
                                          {u"ifcheck"_s, u"true"_s},
                                          {u"ifrollback"_s, u"false"_s},
                                          {u"jhstoreid"_s, shop_}});
    test::InsertRow(*set, u"detailcheck"_s,
                    {{u"checkid"_s, empty},
                     {u"goodsid"_s, goods_},
                     {u"rknumber"_s, 0},
                     {u"rkmoney"_s, 0},
                     {u"cknumber"_s, 0},
                     {u"ckmoney"_s, 0}});
    auto movement = window(u"进销存变动表"_s);
    movement->state().QueryMode = kCommonByClassMode;
    // One class per line, with a tab for each level below the root: 金属 lies under 镜架, and 镜片 is a
    // second root.
    movement->state().ClassTree = ReadClassTree(u"镜架\r\n\t金属\r\n镜片\r\n"_s);
    movement->select({{}, u"行号"_s, u"商品类别"_s}, {u"镜架"_s, u"1"_s, u"镜架"_s});
    ShowLedgerDetail(*movement, *movement);
    const QString detail = u"进销存变动表明细查询"_s;
    EXPECT_TRUE(conditions(detail).startsWith(u"商品类别=/镜架 "_s)) << conditions(detail).toStdString();
    EXPECT_TRUE(conditions(detail).endsWith(u"此前库存余量=15 此前库存余额=150"_s));
    // The balances would be the same with the zero line of 2024-03-12 in the list, so it is the
    // number of rows that shows it was left out.
    EXPECT_EQ(movement->rows(kStockFields),
              (QStringList{u"零售单 甲店 - - 4 40 11 110"_s, u"报溢单 甲店 1 10 - - 12 120"_s}));

    movement->select({{}, u"行号"_s, u"商品类别"_s}, {u"/镜架"_s, u"1"_s, u"/镜架"_s});
    movement->calls_.clear();
    ShowLedgerDetail(*movement, *movement);
    EXPECT_TRUE(movement->calls_.isEmpty()) << "a class cell holding \"/\"";

    movement->state().QueryMode.clear();
    ShowLedgerDetail(*movement, *movement);
    EXPECT_TRUE(movement->calls_.isEmpty()) << "no query has run";
}

TEST_P(LedgerDrill, TheSubjectLedgerOfASubjectAndOfAClass)
{
    auto set = accountSet();
    const qint64 sales = set->query(u"SELECT id FROM subject WHERE name = '销售收入'"_s).first().integer(0);
    const qint64 discount = set->query(u"SELECT id FROM subject WHERE name = '进货打折收入'"_s).first().integer(0);
    // Writes a checked voucher and its one subject line directly, so a test can choose date,
    // subject and amounts freely. The line hangs on the document through checkid.
    const auto journal = [&](const QString &date, qint64 subject, double increase, double decrease) {
        const qint64 id = test::InsertRow(*set, u"maincheck"_s,
                                          {{u"djtype"_s, u"会计凭证"_s},
                                           {u"rq"_s, date},
                                           {u"number"_s, date},
                                           {u"ifcheck"_s, u"true"_s},
                                           {u"ifrollback"_s, u"false"_s}});
        test::InsertRow(
            *set, u"subchange"_s,
            {{u"checkid"_s, id}, {u"subjectid"_s, subject}, {u"zjmoney"_s, increase}, {u"jsmoney"_s, decrease}});
    };
    // This entry lies before the period and so gives the opening balance of 100 instead of a row.
    journal(u"2024-02-15"_s, sales, 100, 0);
    journal(u"2024-03-02"_s, sales, 500, 0);
    journal(u"2024-03-03"_s, discount, 7, 0);
    journal(u"2024-03-20"_s, sales, 0, 50);

    auto profit = window(u"经营情况查询"_s);
    profit->select({{}, u"行号"_s, u"科目名称"_s}, {QString::number(sales), u"1"_s, u"销售收入"_s});
    ShowLedgerDetail(*profit, *profit);
    const QString detail = u"经营情况明细查询"_s;
    EXPECT_EQ(conditions(detail), u"科目全名=销售收入 此前余额=100 起始日期=2024-03-01 终止日期=2024-03-31"_s);
    // From 100 the balance goes to 100 + 500 = 600 and 600 - 50 = 550; the entry of 7 belongs to
    // another subject and is absent.
    EXPECT_EQ(profit->rows(kBalanceFields), (QStringList{u"会计凭证 500 0 600"_s, u"会计凭证 0 50 550"_s}));
    EXPECT_FALSE(readTempExists());

    // A key beginning with "类别" names a class by its path, where a plain number names a subject by
    // its id.
    profit->select({{}, u"行号"_s, u"科目名称"_s}, {u"类别/收入成果类"_s, u"1"_s, u"收入成果类"_s});
    ShowLedgerDetail(*profit, *profit);
    EXPECT_EQ(conditions(detail), u"科目类别=/收入成果类 此前余额=100 起始日期=2024-03-01 终止日期=2024-03-31"_s);
    // The class takes in both subjects under one running balance: 100 + 500 = 600, then 600 + 7 =
    // 607, then 607 - 50 = 557.
    EXPECT_EQ(profit->rows({u"subjectname"_s, u"ljmoney"_s}),
              (QStringList{u"销售收入 600"_s, u"进货打折收入 607"_s, u"销售收入 557"_s}));

    profit->select({{}, u"行号"_s, u"科目名称"_s}, {QString::number(sales), u"1"_s, u"销售收入"_s});
    ShowLedgerDetail(*profit, *profit);
    EXPECT_TRUE(conditions(detail).startsWith(u"科目全名=销售收入 "_s)) << "the class row named back";

    profit->calls_.clear();
    // The profit row is worked out from other classes and has no entries of its own, so the drill
    // answers with a message before it asks for dates.
    profit->select({{}, u"行号"_s, u"科目名称"_s}, {u"利润"_s, u"9"_s, u"利润"_s});
    ShowLedgerDetail(*profit, *profit);
    EXPECT_TRUE(profit->calls_.isEmpty());
    EXPECT_EQ(prompter_.texts(), QStringList{u"利润为自动计算科目，无明细可查，【利润=收入成果类-费用成本类】。"_s});

    auto costs = window(u"费用支出查询"_s);
    costs->select({{}, u"行号"_s, u"科目名称"_s}, {QString::number(sales), u"1"_s, u"销售收入"_s});
    ShowLedgerDetail(*costs, *costs);
    // This detail kind has two name conditions, and both receive the subject's name.
    EXPECT_TRUE(conditions(u"费用支出明细查询"_s).startsWith(u"科目全名=销售收入 费用名称=销售收入 此前余额=100"_s));
    EXPECT_TRUE(readTempExists()) << "kept until the query window closes";
}

TEST_P(LedgerDrill, ThePartnerLedgerAndStatement)
{
    // Sold before the period and unpaid: with the 100 owed at the start it makes the opening
    // balance 100 + 70 = 170.
    post(*main_, u"批发单"_s, u"2024-02-05"_s, sale(customer_, 70, 0), {{1, 70}});
    // The lines come to 60 + 50 = 110 but the deal is 100, so 10 is a discount. With 30 paid, the
    // debt grows by 70.
    post(*main_, u"批发单"_s, u"2024-03-02"_s, sale(customer_, 100, 30), {{1, 60}, {1, 50}});
    post(*main_, u"零售单"_s, u"2024-03-03"_s, sale(customer_, 50, 50), {{1, 50}});
    post(*main_, u"收款单"_s, u"2024-03-04"_s, {{u"customerid"_s, customer_}}, {{0, 25, cash_}, {0, 15, cash_}});

    auto balances = window(u"应收应付查询"_s);
    balances->select({{}, u"行号"_s, u"客商全名"_s}, {QString::number(customer_), u"1"_s, u"C"_s});
    ShowLedgerDetail(*balances, *balances);
    EXPECT_EQ(balances->openedFields_.value(0).value(0).second, u"应收明细查询"_s);
    EXPECT_TRUE(conditions(u"应收明细查询"_s).startsWith(u"往来客商=C 此前应收余额=170 "_s))
        << conditions(u"应收明细查询"_s).toStdString();
    // The ledger nets each document: 170 + (100 - 30) = 240, then 240 + 50 - 50 = 240, then 240 -
    // (25 + 15) = 200.
    EXPECT_EQ(balances->rows(kBalanceFields),
              (QStringList{u"批发单 70 0 240"_s, u"零售单 50 50 240"_s, u"收款单 0 40 200"_s}));
    balances->state().ShowZeroBalances = false;
    ShowLedgerDetail(*balances, *balances);
    // Without zero balances the retail sale paid in full drops out; it changed nothing, so the
    // other balances stay as they were.
    EXPECT_EQ(balances->rows(kBalanceFields), (QStringList{u"批发单 70 0 240"_s, u"收款单 0 40 200"_s}));

    balances->onOpen_ = [&] {
        auto detail = showDetail(u"应收对帐查询"_s);
        test::SaveScreenshot(*detail, u"drill_statement.png"_s);
    };
    ShowAccountStatement(*balances, *balances);
    EXPECT_EQ(balances->openedFields_.last().value(0).second, u"应收对帐查询"_s);
    EXPECT_TRUE(conditions(u"应收对帐查询"_s).startsWith(u"往来客商=C 此前应收余额=170 "_s));
    // The statement splits the sale into goods lines, discount and payment: 170 + 60 = 230, 230 +
    // 50 = 280, 280 - 10 = 270, 270 - 30 = 240. The receipt leaves 200, and a last row repeats
    // that closing balance alone.
    EXPECT_EQ(balances->rows({u"djtype"_s, u"goodsname"_s, u"je"_s, u"zjmoney"_s, u"jsmoney"_s, u"ljmoney"_s}),
              (QStringList{u"批发单 X 60 60 0 230"_s, u"- X 50 50 0 280"_s, u"- - - 0 10 270"_s, u"- - - 0 30 240"_s,
                           u"收款单 - - 0 40 200"_s, u"- - - - - 200"_s}));
    EXPECT_FALSE(readTempExists());
    balances->onOpen_ = nullptr;

    // An unpaid purchase of 5 at 10 gives the supplier a balance of 50, and for a supplier the
    // same two drills open the payable kinds instead of the receivable ones.
    post(*main_, u"进货单"_s, u"2024-03-06"_s,
         {{u"jhstoreid"_s, shop_},
          {u"customerid"_s, supplier_},
          {u"subjectid"_s, cash_},
          {u"cjmoney"_s, 50},
          {u"sfmoney"_s, 0}},
         {{5, 10}});
    balances->select({{}, u"行号"_s, u"客商全名"_s}, {QString::number(supplier_), u"1"_s, u"华光"_s});
    ShowLedgerDetail(*balances, *balances);
    EXPECT_EQ(balances->openedFields_.last().value(0).second, u"应付明细查询"_s);
    EXPECT_EQ(balances->rows(kBalanceFields), (QStringList{u"进货单 50 0 50"_s}));
    ShowAccountStatement(*balances, *balances);
    EXPECT_EQ(balances->openedFields_.last().value(0).second, u"应付对帐查询"_s);
    EXPECT_EQ(balances->rows({u"goodsname"_s, u"number"_s, u"zjmoney"_s, u"ljmoney"_s}), (QStringList{u"X 5 50 50"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, LedgerDrill, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace ledger_drill_test
