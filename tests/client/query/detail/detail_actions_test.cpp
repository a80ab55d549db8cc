// The detail window's buttons on a real server: the limits of a store's stock
// row and of the goods, the count turned into drafts, the order and the
// columns of a kind, the ledger of a row, the document and partner of a row,
// and the chart's rows. Typed limits and keys enter SQL only as numbers.

#include "client/query/detail/detail_actions.h"
#include "client/core/document_doors.h"
#include "client/core/record_doors.h"
#include "common/wire_number.h"
#include "tests/client/query/fake_detail_window.h"
#include "tests/client/query/result_layout.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace detail_actions_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

const QString kStoreLimitsKind = u"单仓库上下限设置"_s;
// The first item has no caption and becomes the hidden key column, with 行号 behind it. The grid
// columns are therefore key 0, 行号 1, 仓库名称 2, 库存上限 3 and 库存下限 4, which is why the tests read the
// limits from column 3 on.
const QStringList kLimitColumns = {u"storegoods.id:"_s, u"store.name:仓库名称"_s, u"uplimit:库存上限"_s,
                                   u"downlimit:库存下限"_s};

// Each test runs once per database engine, so a statement that works on just one of them fails
// here.
class DetailActions : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    DetailActions() : ShellFixture(test::UsableEngine(GetParam())) {}

    void SetUp() override
    {
        // The engine is checked before the login. That is why `main_` is set here and not by a
        // member initializer, which would log in before the check.
        KALVO_REQUIRE_ENGINE(GetParam());
        main_ = loggedIn();
    }

    // A window of `kind` with columns from "efname:caption" items (an empty
    // caption a hidden key column, then "行号") and `rows` from grid row 1,
    // each from the first column on.
    test::FakeDetailWindow &show(const QString &kind, const QStringList &layout, const QList<QStringList> &rows)
    {
        // Replaces the window of an earlier call, so a reference returned by that call must not be
        // used any more. The cells of a row may be fewer than the columns; the rest stay unset.
        window_ = std::make_unique<test::FakeDetailWindow>(data_, main_->login(), kind);
        test::LayOut(window_->grid(), layout);
        for (qsizetype row = 0; row < rows.size(); ++row)
            for (qsizetype column = 0; column < rows[row].size(); ++column)
                window_->grid().setCell(int(column), int(row + 1), rows[row][column]);
        return *window_;
    }

    // "uplimit/downlimit" of a row of `table`.
    QString limits(const QString &table, qint64 id)
    {
        // A table name cannot be a bound parameter, so it is put into the text, while the id is
        // bound. `table` has to be a name written in the test.
        const db::RowSet rows =
            accountSet()->query(u"SELECT uplimit, downlimit FROM %1 WHERE id = ?"_s.arg(table), {id});
        // Both limits are read as numbers and formatted here, so an expected text such as "10.5/3"
        // does not depend on how an engine writes a decimal.
        return FormatWireNumber(rows.first().number(u"uplimit")) + u'/' +
               FormatWireNumber(rows.first().number(u"downlimit"));
    }

    // `ord` sets the order in which the conditions of a kind are gone through; the ledger test
    // depends on it.
    void addCondition(const QString &kind, int ord, const QString &cfname, const QString &content = {})
    {
        data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, cfname, content, ord, ifr) "
                                  "VALUES (?, '查询条件', ?, ?, ?, 'true')"_s,
                                  {kind, cfname, content, ord});
    }
    QString conditionContent(const QString &kind, const QString &cfname)
    {
        const db::RowSet rows = data_.Dbsetdata().query(
            u"SELECT content FROM readset WHERE rname = ? AND setname = '查询条件' AND cfname = ?"_s, {kind, cfname});
        // Takes the first row without a check, so the condition has to exist under this kind and
        // name.
        return rows.first().text(0);
    }

    std::unique_ptr<TFmain> main_;
    // Declared after `main_`, so the window is destroyed before the main window whose login it was
    // made with.
    std::unique_ptr<test::FakeDetailWindow> window_;
};

TEST_P(DetailActions, TheLimitDialogOffersTheRowsLimitsAndMovesToTheNextStore)
{
    // The second store has no limits in the table, and its grid row below leaves the two cells
    // out, so its dialog has to open with empty fields.
    accountSet()->execute(u"INSERT INTO storegoods (id, storeid, goodsid, uplimit, downlimit) "
                          "VALUES (11, 1, 5, 8, 2), (12, 2, 5, NULL, NULL)"_s);
    // Columns: key, 行号, 仓库名称, 库存上限, 库存下限; the last grid row is the second store's.
    auto &window = show(kStoreLimitsKind, kLimitColumns,
                        {{u"11"_s, u"1"_s, u"总店"_s, u"8"_s, u"2"_s}, {u"12"_s, u"2"_s, u"分店"_s}});
    // The heading and two stores make three rows, so row 2 is the last one and the cursor has
    // nowhere further to go.
    window.grid().setGridRows(3);
    // The answers stay set for both clicks, so both stores end with 10.5 and 3.
    window.dialogAnswers_ = {u"10.5"_s, u"3"_s};

    SetStoreLimitsClick(window, window);
    EXPECT_EQ(window.calls_, QStringList{u"ShowDialog 设置库存上下限"_s});
    // The defaults come from the cells of the current row.
    EXPECT_EQ(window.dialogDefaults_.value(0), (QStringList{u"8"_s, u"2"_s}));
    EXPECT_EQ(limits(u"storegoods"_s, 11), u"10.5/3"_s);
    // The new limits are written into the grid directly. ShowDialog is the one call noted above,
    // so the query was not run again.
    EXPECT_EQ(test::RowText(window.grid(), 1, 3), u"10.5|3"_s);
    EXPECT_EQ(window.currentRow(), 2);

    SetStoreLimitsClick(window, window);
    EXPECT_EQ(window.dialogDefaults_.value(1), (QStringList{QString(), QString()}));
    EXPECT_EQ(limits(u"storegoods"_s, 12), u"10.5/3"_s);
    EXPECT_EQ(window.currentRow(), 2) << "the last grid row keeps the cursor";
}

TEST_P(DetailActions, OnlyNumbersEnterTheLimitUpdate)
{
    accountSet()->execute(u"INSERT INTO storegoods (id, storeid, goodsid, uplimit, downlimit) "
                          "VALUES (11, 1, 5, 8, 2), (12, 2, 5, 6, 1)"_s);
    auto &window = show(kStoreLimitsKind, kLimitColumns, {{u"11"_s, u"1"_s, u"总店"_s, u"8"_s, u"2"_s}});
    // The first two answers would carry more SQL into the update, such as a second assignment or a
    // condition of their own. "0x10" is not taken as a decimal number, "1e400" is beyond the range
    // of a double, and the last list lacks its second answer. One bad value refuses the pair, even
    // when the other is fine.
    const QStringList refused[] = {{u"10 ,downlimit=0"_s, u"3"_s},
                                   {u"10"_s, u"3 where 1=1"_s},
                                   {u"10"_s, u"0x10"_s},
                                   {u"1e400"_s, u"3"_s},
                                   {u"10"_s}};
    for (const QStringList &answers : refused) {
        SCOPED_TRACE(answers.join(u'|').toStdString());
        prompter_.clear();
        window.dialogAnswers_ = answers;
        SetStoreLimitsClick(window, window);
        EXPECT_EQ(prompter_.texts(), QStringList{u"请输入数字。"_s});
        EXPECT_EQ(test::RowText(window.grid(), 1, 3), u"8|2"_s);
        // The cursor stays on the refused row, so the operator can correct the same store.
        EXPECT_EQ(window.currentRow(), 1);
    }
    prompter_.clear();
    window.dialogAnswers_.clear(); // cancelled
    SetStoreLimitsClick(window, window);
    EXPECT_TRUE(prompter_.texts().isEmpty());
    EXPECT_EQ(limits(u"storegoods"_s, 11), u"8/2"_s);
    // Store row 12 is in the table but not in the grid. It would have changed had the typed "where
    // 1=1" widened the update.
    EXPECT_EQ(limits(u"storegoods"_s, 12), u"6/1"_s);
}

TEST_P(DetailActions, TheGoodsLimitsBecomeTheSumsOverItsStores)
{
    accountSet()->execute(u"INSERT INTO goods (id, number, name, uplimit, downlimit) VALUES (5, 'G5', '镜架', 1, 1)"_s);
    // This test inserts no storegoods rows: the sums are taken from the grid's cells, 8 + 4.5 =
    // 12.5 and 2 + 1 = 3.
    auto &window = show(kStoreLimitsKind, kLimitColumns,
                        {{u"11"_s, u"1"_s, u"总店"_s, u"8"_s, u"2"_s},
                         {u"12"_s, u"2"_s, u"分店"_s, QString(), QString()},
                         {u"13"_s, u"3"_s, u"仓库"_s, u"4.5"_s, u"1"_s}});
    // Names the goods row to update; the grid's keys are those of the store rows and cannot serve
    // for it.
    window.state().GoodsId = u"5"_s;

    // No answer is queued, and the question then counts as answered No.
    SetTotalLimitsClick(window, window); // answered No
    EXPECT_EQ(limits(u"goods"_s, 5), u"1/1"_s);
    ASSERT_EQ(prompter_.shown().size(), 1);
    EXPECT_EQ(prompter_.shown()[0].caption, u"确认"_s);

    prompter_.clear();
    prompter_.queueAnswer(ui::Button::Yes);
    SetTotalLimitsClick(window, window);
    EXPECT_EQ(limits(u"goods"_s, 5), u"12.5/3"_s) << "empty cells count nothing";
    EXPECT_EQ(prompter_.texts().last(), u"设置完毕。"_s);

    // With no rows left the sums are 0, and these zeros are written over the 12.5 and 3 of the
    // step before.
    window.grid().clearRows(1);
    prompter_.clear();
    prompter_.queueAnswer(ui::Button::Yes);
    SetTotalLimitsClick(window, window);
    EXPECT_EQ(limits(u"goods"_s, 5), u"0/0"_s) << "no rows";
    EXPECT_EQ(prompter_.texts().last(), u"设置完毕。"_s);
}

TEST_P(DetailActions, TheCountOfAStoreBecomesSurplusAndLossDrafts)
{
    // In store 1, goods 5 was counted 7 against 5, a surplus; goods 6 was counted 1 against 4, a
    // loss; goods 7 agrees. Goods 8 differs too but lies in store 2. One draft of each type is
    // therefore expected.
    accountSet()->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney, reallynumber) "
                          "VALUES (1, 1, 5, 5, 10, 7), (2, 1, 6, 4, 8, 1), (3, 1, 7, 2, 2, 2), (4, 2, 8, 1, 1, 9)"_s);
    test::FakeDetailWindow window(data_, main_->login(), u"盘盈盘亏"_s);
    // The drafts are made from the rows of the window's last statement, so the choice of store and
    // of differing rows is made here. It has to select the store and the amounts besides the
    // goods, as the refused statement further down shows.
    window.state().LastSql = u"select goodsid,storeid,kcnumber,kcmoney,reallynumber from storegoods "
                             "where storeid=1 and reallynumber<>kcnumber"_s;

    AutoStocktakeClick(window, window); // answered No
    // The one text is the question itself; after No there is no closing message and no document.
    EXPECT_EQ(prompter_.texts().size(), 1);
    EXPECT_EQ(accountSet()->query(u"SELECT id FROM maincheck"_s).size(), 0);

    prompter_.clear();
    prompter_.queueAnswer(ui::Button::Yes);
    AutoStocktakeClick(window, window);
    EXPECT_EQ(prompter_.texts().last(), u"自动盘盈盘亏已完成，所生成的盘盈，盘亏单已放入业务草稿。"_s);
    // Sorted by type, so the two drafts can be compared as one joined text whichever was written
    // first.
    const db::RowSet drafts = accountSet()->query(u"SELECT djtype, ifcheck FROM maincheck ORDER BY djtype"_s);
    ASSERT_EQ(drafts.size(), 2);
    EXPECT_EQ(drafts[0].text(u"djtype") + drafts[1].text(u"djtype"), u"报损单报溢单"_s);
    EXPECT_NE(drafts[0].text(u"ifcheck"), u"true"_s);
    EXPECT_TRUE(window.calls_.isEmpty()) << "the grid is not run again";

    // Lacks the store and the amounts that the drafts need. The failure must add no document, so
    // the count below stays at 2.
    window.state().LastSql = u"select goodsid from storegoods"_s; // the server refuses it: "false"
    prompter_.clear();
    prompter_.queueAnswer(ui::Button::Yes);
    AutoStocktakeClick(window, window);
    EXPECT_EQ(prompter_.texts().last(), u"操作失败。"_s);
    EXPECT_EQ(accountSet()->query(u"SELECT id FROM maincheck"_s).size(), 2);
}

TEST_P(DetailActions, SortingThePaymentDetailsKeepsItsOrderAndRunsAgain)
{
    test::FakeDetailWindow window(data_, main_->login(), u"客户回款详情"_s);
    // Reads the stored ordering afresh at each call, so comparisons show what a click wrote and
    // not what the window holds.
    const auto sortRows = [&] {
        QStringList texts;
        for (const db::Row &row : data_.Dbsetdata().query(
                 u"SELECT qstring FROM readset WHERE rname = '客户回款详情' AND setname = '排序' ORDER BY id"_s))
            texts << row.text(0);
        return texts;
    };
    const QStringList before = sortRows();

    // No answer is set, so the dialog counts as cancelled: it was shown, but nothing is written
    // and RunDetail is not called.
    SortClick(window, window); // cancelled
    EXPECT_EQ(window.calls_, QStringList{u"ShowDialog 职员客户回款详情"_s});
    EXPECT_EQ(sortRows(), before);

    window.calls_.clear();
    window.dialogAnswers_ = {u"从大到小排行"_s};
    SortClick(window, window);
    // The new ordering takes effect through the second run of the query, so RunDetail has to
    // follow the dialog.
    EXPECT_EQ(window.calls_, (QStringList{u"ShowDialog 职员客户回款详情"_s, u"RunDetail"_s}));
    EXPECT_EQ(sortRows().value(0), u"order by sfmoney desc"_s);

    window.dialogAnswers_ = {u"从小到大排行"_s};
    SortClick(window, window);
    EXPECT_EQ(sortRows().value(0), u"order by sfmoney"_s);
    // Two sorts were written, yet the number of rows did not grow, so a sort replaces the old row.
    // The max covers a kind that had no ordering at first and gains one.
    EXPECT_EQ(sortRows().size(), std::max<qsizetype>(before.size(), 1)) << "one row, written again";
}

TEST_P(DetailActions, ChangedColumnsAreBuiltAndRunAgain)
{
    test::FakeDetailWindow window(data_, main_->login(), u"应收明细查询"_s);
    // The window returns no result here, so opening it is all that happens: no columns are built
    // and no query runs.
    ColumnSettingsClick(window, window);
    EXPECT_EQ(window.calls_, QStringList{u"OpenWindow TFset"_s});
    EXPECT_EQ(window.openedFields_.value(0),
              (QList<QPair<QString, QString>>{
                  {u"SetKind"_s, u"查询"_s}, {u"SetName"_s, u"应收明细查询"_s}, {u"QueryPart"_s, u"查询结果"_s}}));

    window.calls_.clear();
    window.windowResult_ = {{u"Changed"_s, u"true"_s}};
    ColumnSettingsClick(window, window);
    // The order matters: the columns are built from the changed definition first, and the query
    // then runs for them.
    EXPECT_EQ(window.calls_, (QStringList{u"OpenWindow TFset"_s, u"BuildResultColumns"_s, u"RunDetail"_s}));
}

TEST_P(DetailActions, TheLedgerTakesTheConditionsAndStopsAtAnEmptyCell)
{
    const QString target = u"职员回款明细查询"_s;
    // The conditions of this test alone, not the shipped ones.
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname IN (?, ?) AND setname = '查询条件'"_s,
                              {u"职员回款详情"_s, target});
    // The source kind has 起始日期 and 职员姓名 but no 客户全名. The target wants all three, so the missing
    // one has to come from the cell of that caption in the current row.
    addCondition(u"职员回款详情"_s, 1, u"起始日期"_s, u"2026-01-01"_s);
    addCondition(u"职员回款详情"_s, 2, u"职员姓名"_s, u"王"_s);
    addCondition(target, 1, u"起始日期"_s, u"old"_s);
    addCondition(target, 2, u"客户全名"_s, u"old"_s);
    addCondition(target, 3, u"职员姓名"_s, u"old"_s);
    auto &window = show(u"职员回款详情"_s, {u"customer.id:"_s, u"customer.name:客户全名"_s, u"sfmoney:实收金额"_s},
                        {{u"7"_s, u"1"_s, u"甲"_s, u"10"_s}, {u"8"_s, u"2"_s, QString(), u"5"_s}});
    // Begins with a list of further tables, which has to go: the ledger's text starts at the first
    // "where". The 'where' inside the quoted value must not be mistaken for it. The row's key is
    // then added, so row 1 ends in "and customer.id=7".
    window.state().DetailWhere = u",customer,employee where sk.memo<>'where' and employee.id=3"_s;

    LedgerClick(window, window);
    ASSERT_EQ(window.openedDetails_.size(), 1);
    EXPECT_EQ(window.openedDetails_[0].DetailKind, target);
    EXPECT_EQ(window.openedDetails_[0].DetailWhere, u"where sk.memo<>'where' and employee.id=3 and customer.id=7"_s);
    EXPECT_EQ(conditionContent(target, u"起始日期"_s), u"2026-01-01"_s);
    EXPECT_EQ(conditionContent(target, u"客户全名"_s), u"甲"_s);
    EXPECT_EQ(conditionContent(target, u"职员姓名"_s), u"王"_s);

    // Sets the target's conditions back to "old", so the next click shows how far it came.
    data_.Dbsetdata().execute(u"UPDATE readset SET content = 'old' WHERE rname = ?"_s, {target});
    // Row 2 has an empty 客户全名, the second condition by `ord`. 起始日期 comes before it and is written;
    // 职员姓名 comes after it and stays "old"; no ledger opens.
    window.setCurrentRow(2);
    LedgerClick(window, window);
    EXPECT_EQ(window.openedDetails_.size(), 1) << "the row's 客户全名 is empty";
    EXPECT_EQ(conditionContent(target, u"起始日期"_s), u"2026-01-01"_s) << "written before the stop";
    EXPECT_EQ(conditionContent(target, u"职员姓名"_s), u"old"_s) << "after the stop";
}

TEST_P(DetailActions, ADocumentIsViewedUnderItsNameAndADeletedOneNotAtAll)
{
    // Document 40 is stored as 销售单, while the first grid row calls it 销售退货单, so the test can tell
    // which of the two names was used.
    accountSet()->execute(u"INSERT INTO maincheck (id, number, djtype) VALUES (40, '1', '销售单')"_s);
    auto &window = show(u"应收明细查询"_s, {u"maincheck.id:"_s, u"a:单据名称"_s, u"b:单据名称"_s},
                        {{u"40"_s, u"1"_s, u"销售退货单"_s, QString()},
                         {u"40"_s, u"2"_s, QString(), QString()},
                         {u"41"_s, u"3"_s, u"销售单"_s}});
    // Row 1 opens under the name in its cell. Row 2 has both 单据名称 cells empty and falls back to
    // the stored type. "录入" is added to either.
    const QString names[] = {u"销售退货单录入"_s, u"销售单录入"_s};
    for (int row = 1; row <= 2; ++row) {
        window.setCurrentRow(row);
        ViewDocumentClick(window, window);
        EXPECT_EQ(client::DocumentEditor::argsOf({{}, window.openedFields_.last()}),
                  (client::DocumentEditor::Args{.entryName = names[row - 1], .action = u"查看"_s, .documentId = 40}));
    }
    EXPECT_EQ(window.calls_, (QStringList{u"OpenWindow TFwcheck"_s, u"OpenWindow TFwcheck"_s}));

    // Key 41 has no row in maincheck. The message replaces the window, so the number of calls
    // stays at 2.
    window.setCurrentRow(3);
    ViewDocumentClick(window, window);
    EXPECT_EQ(window.calls_.size(), 2);
    EXPECT_EQ(prompter_.texts(), QStringList{u"此数据已被删除。"_s});
}

TEST_P(DetailActions, APartnerOpensByItsClassTheLastMatchWinning)
{
    // The class of partner 8 contains both 零售客户 and 供货商; the later match wins, so it opens as
    // 供货商录入. Partner 9 is in /其它, which matches no kind.
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class) VALUES (7, 'C7', '甲', '/批发客户/华东'), "
                          "(8, 'C8', '乙', '/零售客户/供货商介绍'), (9, 'C9', '丙', '/其它')"_s);
    auto &window = show(u"进货渠道查询"_s, {u"customer.id:"_s, u"customer.name:客商全名"_s},
                        {{u"7"_s, u"1"_s, u"甲"_s}, {u"8"_s, u"2"_s, u"乙"_s}, {u"9"_s, u"3"_s, u"丙"_s}});
    for (int row = 1; row <= 3; ++row) {
        window.setCurrentRow(row);
        PartnerRecordClick(window, window);
    }
    ASSERT_EQ(window.openedFields_.size(), 2) << "a class of no partner kind opens nothing";
    EXPECT_EQ(client::RecordEditor::argsOf({{}, window.openedFields_[0]}),
              (client::RecordEditor::Args{.entryName = u"批发客户录入"_s, .action = u"查看"_s, .recordId = 7}));
    // The second entry belongs to partner 8, as one window is opened per matching row.
    EXPECT_EQ(window.openedFields_[1].value(0).second, u"供货商录入"_s);
    EXPECT_EQ(window.calls_.value(0), u"OpenWindow TFwbaseinfo"_s);
}

TEST_P(DetailActions, ARowWithoutAWholeNumberKeyDoesNothing)
{
    // Document 40 exists, so reading just the leading digits of "40 or 1=1" would find it and open
    // a window.
    accountSet()->execute(u"INSERT INTO maincheck (id, number, djtype) VALUES (40, '1', '销售单')"_s);
    using Handler = void (*)(DetailContext &, DetailView &);
    // The four handlers share one signature, so the same row can be put to each in turn.
    const Handler handlers[] = {ViewDocumentClick, PartnerRecordClick, LedgerClick, SetStoreLimitsClick};
    for (const QString &key : {QString(), u"40 or 1=1"_s, u"4x"_s}) {
        auto &window = show(u"职员回款详情"_s, {u"id:"_s, u"a:单据名称"_s}, {{key, u"1"_s, u"销售单"_s}});
        // Valid answers are ready, so the limit dialog would go through if the key were accepted;
        // the missing call shows that it stops before the dialog.
        window.dialogAnswers_ = {u"1"_s, u"1"_s};
        for (const Handler handler : handlers)
            handler(window, window);
        EXPECT_TRUE(window.calls_.isEmpty()) << key.toStdString();
        EXPECT_TRUE(prompter_.texts().isEmpty()) << key.toStdString();
    }
}

TEST_P(DetailActions, TheStockChartLeavesTheTotalRowOut)
{
    // Conditions already stored for this kind are removed, so the 商品全名 in the chart's title can
    // come only from the row added next.
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = '商品分布查询'"_s);
    addCondition(u"商品分布查询"_s, 1, u"商品全名"_s, u"金丝镜架"_s);
    test::FakeDetailWindow window(data_, main_->login(), u"商品分布查询"_s);
    // A field is given as "name:type", with "i" for whole numbers and "f" for decimals; one
    // without a type holds text. The third row is the query's own total. Left in, it would be
    // drawn as a store as large as the others together.
    window.state().LastRows = test::Records({u"id:i"_s, u"storename"_s, u"kcnumber:f"_s},
                                            {{5, u"总店"_s, 3.0}, {5, u"分店"_s, 2.0}, {5, u"全部仓库合计："_s, 5.0}});

    ChartClick(window, window);
    ASSERT_EQ(window.charts_.size(), 1);
    const ChartSettings &chart = window.charts_[0];
    EXPECT_EQ(chart.Titles, (QStringList{u"金丝镜架库存分布图"_s, u"本月发生额"_s}));
    EXPECT_EQ(chart.LabelField, u"storename"_s);
    EXPECT_EQ(chart.ValueFields, QStringList{u"kcnumber"_s});
    EXPECT_EQ(chart.SeriesCount, 1);
    // The chart gets the two stores without the total, while the window's own rows are left
    // untouched for later use.
    EXPECT_EQ(window.chartLabels_[0], (QStringList{u"总店"_s, u"分店"_s}));
    EXPECT_EQ(window.state().LastRows.size(), 3) << "the rows of the run keep their total";
}

TEST_P(DetailActions, TheMonthlyChartsTakeTheirFieldsAndTitles)
{
    // The first title is the condition's value followed by the kind's text. After it comes one
    // title per value field, so two fields give three titles and two series.
    struct Case {
        QString kind;
        QStringList values;
        QStringList titles;
    } cases[] = {
        {u"商品销售每月比较查询"_s,
         {u"byxsnumber"_s, u"byxsmoney"_s},
         {u"茶每月销售情况比较"_s, u"销售量"_s, u"销售额"_s}},
        {u"客户每月比较查询"_s, {u"bymoney"_s}, {u"茶每月发生额比较"_s, u"本月发生额"_s}},
    };
    for (const Case &c : cases) {
        test::FakeDetailWindow window(data_, main_->login(), c.kind);
        window.state().ConditionValue = u"茶"_s;
        // The rows have no byxsnumber or byxsmoney, yet the first case still expects those fields:
        // they are chosen by the kind, not by looking at the rows.
        window.state().LastRows = test::Records({u"yf"_s, u"bymoney:f"_s}, {{u"2026-01"_s, 1.0}});
        ChartClick(window, window);
        ASSERT_EQ(window.charts_.size(), 1);
        EXPECT_EQ(window.charts_[0].LabelField, u"yf"_s);
        EXPECT_EQ(window.charts_[0].ValueFields, c.values);
        EXPECT_EQ(window.charts_[0].Titles, c.titles);
        EXPECT_EQ(window.charts_[0].SeriesCount, c.values.size());
        EXPECT_EQ(window.chartLabels_[0], QStringList{u"2026-01"_s}) << "the rows of the run, as they are";
    }
}

// Without this line the TEST_P tests would have no parameters to run with. EngineTestName supplies
// the part of a test's name that tells the engines apart.
INSTANTIATE_TEST_SUITE_P(Engines, DetailActions, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace detail_actions_test
