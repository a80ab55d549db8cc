/*
 * Checks which operation a query window runs for a row, and when it refuses to. RunRowDrill picks
 * the operation from the window's kind, RunQueryOperation takes it by name, and both need it
 * installed, its windows present and a row that suits it. The operations are recorders: each one
 * that runs adds its name, its mode if it has one, and "@" with the current row to a log. An empty
 * log therefore means that nothing ran. The last test uses a real WindowRegistry to answer whether
 * a needed window is there.
 */
#include "client/query/operation_run.h"
#include "client/query/query_kinds.h"
#include "client/shell/window_registry.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/query/recording_operations.h"
#include "tests/client/shell_fixture.h"

#include <gtest/gtest.h>

namespace operation_run_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// A result of one row: the key "7" hidden in column 0, "行号" in column 1,
// then one shown column; rows 2 on are spare.
void OneResultRow(ResultGrid &grid)
{
    // Two fixed columns, the hidden key and the row number, precede the shown one. Cells are given
    // as column, then row.
    grid.setGridColumns(3);
    grid.setFixedColumns(2);
    grid.setCell(1, 0, u"行号"_s);
    grid.setCell(2, 0, u"商品全名"_s);
    grid.setCell(0, 1, u"7"_s);
    grid.setCell(1, 1, u"1"_s);
    grid.setCell(2, 1, u"可乐"_s);
}

// Builds a fresh window for each drill, so one kind's case leaves nothing behind for the next.
class OperationRun : public test::ShellFixture
{
protected:
    // The row drill of `kind` on `row`: what it ran.
    QStringList drill(const QString &kind, int row)
    {
        test::FakeQueryWindow window(data_, {}, kind);
        OneResultRow(window.grid());
        window.setCurrentRow(row);
        QStringList log;
        const QueryOperations operations = test::RecordingOperations(log);
        // The window is passed twice because it serves as both the query context and the query
        // view.
        RunRowDrill({window, window, operations, test::RegisteredForTest});
        return log;
    }
};

TEST_F(OperationRun, DrillRunsTheKindsOperationOnTheCurrentRow)
{
    // Each kind is paired with the log expected from its drill on row 1. An empty list is a kind
    // whose drill runs nothing, even on a filled row.
    const QList<std::pair<QString, QStringList>> cases = {
        {u"进货查询"_s, {u"ShowLedgerDetail @1"_s}},
        {u"配镜记录查询"_s, {u"OpenRowDocument @1"_s}},
        {u"往来客商查询"_s, {u"OpenRowRecord @1"_s}},
        {u"业务草稿查询"_s, {u"EditDraft @1"_s}},
        {u"客户销售统计"_s, {u"SortResult @1"_s}},
        {u"库存盘点"_s, {u"EnterCountedQuantity @1"_s}},
        {u"全部仓库上下限设置"_s, {u"SetGoodsLimits @1"_s}},
        {u"库存下限报警"_s, {u"ShowGoodsByStore @1"_s}},
        {u"商品价格查询"_s, {u"EditGoodsPrice @1"_s}},
        {u"客户来店原因统计"_s, {u"ShowChart @1"_s}},
        {u"资产负债表(平衡表)查询"_s, {u"CompareEquityByMonth @1"_s}},
        {u"借转销售查询"_s, {}},
        {u"镜片库存查询"_s, {}},
    };
    for (const auto &[kind, ran] : cases)
        EXPECT_EQ(drill(kind, 1), ran) << kind.toStdString();
}

// Row 5 has neither a key nor a row number. Operations on a single record must not start there,
// while sorting, charts and the equity comparison still run and log the row they were called on.
TEST_F(OperationRun, SpareRowDrillsOnlyIntoWholeResultOperations)
{
    const QList<std::pair<QString, QStringList>> cases = {
        {u"进货查询"_s, {}},
        {u"配镜记录查询"_s, {}},
        {u"往来客商查询"_s, {}},
        {u"业务草稿查询"_s, {}},
        {u"库存盘点"_s, {}},
        {u"全部仓库上下限设置"_s, {}},
        {u"库存上限报警"_s, {}},
        {u"商品价格查询"_s, {}},
        // These work on the whole result, whatever the row.
        {u"客户销售统计"_s, {u"SortResult @5"_s}},
        {u"客户职业统计"_s, {u"ShowChart @5"_s}},
        {u"资产负债表(平衡表)查询"_s, {u"CompareEquityByMonth @5"_s}},
    };
    for (const auto &[kind, ran] : cases)
        EXPECT_EQ(drill(kind, 5), ran) << kind.toStdString();
}

// The two cells are blanked in turn to tell the checks apart: without the key the ledger detail
// still runs but the document does not, and without the row number it is the other way round.
TEST_F(OperationRun, LedgerDetailAsksTheRowNumberOthersTheKey)
{
    test::FakeQueryWindow window(data_, {}, u"进货查询"_s);
    OneResultRow(window.grid());
    QStringList log;
    const QueryOperations operations = test::RecordingOperations(log);
    const QueryOperationContext context{window, window, operations, test::RegisteredForTest};

    window.grid().setCell(0, 1, {});
    EXPECT_TRUE(RunQueryOperation(context, u"ShowLedgerDetail"_s));
    EXPECT_FALSE(RunQueryOperation(context, u"OpenRowDocument"_s));
    // Operations on the whole result, or with checks of their own, run.
    EXPECT_TRUE(RunQueryOperation(context, u"MarkReceived"_s));

    window.grid().setCell(0, 1, u"7"_s);
    window.grid().setCell(1, 1, {});
    EXPECT_FALSE(RunQueryOperation(context, u"ShowLedgerDetail"_s));
    EXPECT_TRUE(RunQueryOperation(context, u"OpenRowDocument"_s));
    // The two refused calls have left no entry in the log.
    EXPECT_EQ(log, QStringList({u"ShowLedgerDetail @1"_s, u"MarkReceived @1"_s, u"OpenRowDocument @1"_s}));
}

// The two operations named to the recorder cannot run. The drill of 进货查询 is ShowLedgerDetail, so
// RunRowDrill has to report false as well.
TEST_F(OperationRun, NothingRunsUninstalledOrWithoutItsWindows)
{
    test::FakeQueryWindow window(data_, {}, u"进货查询"_s);
    OneResultRow(window.grid());
    QStringList log;
    const QueryOperations operations =
        test::RecordingOperations(log, {u"ShowLedgerDetail"_s}, {u"ShowPurchaseChannels"_s});
    const QueryOperationContext context{window, window, operations, test::RegisteredForTest};

    EXPECT_FALSE(CanRunQueryOperation(context, u"ShowLedgerDetail"_s));
    EXPECT_FALSE(CanRunQueryOperation(context, u"ShowPurchaseChannels"_s));
    EXPECT_TRUE(CanRunQueryOperation(context, u"PrintResult"_s));
    EXPECT_FALSE(RunRowDrill(context));
    EXPECT_FALSE(RunQueryOperation(context, u"ShowPurchaseChannels"_s));
    // The mode is handed through to the operation, which is why it stands between the name and the
    // row in the log.
    EXPECT_TRUE(RunQueryOperation(context, u"RunSpecialReport"_s, kByClassRun));
    EXPECT_EQ(log, QStringList({u"RunSpecialReport 按类查询 @1"_s}));
}

// A plain window is found by its name, a feature by the whole text "window:feature". TFchart and
// the dialog mode were never added, so the operations needing them are not runnable although they
// are installed.
TEST_F(OperationRun, WindowRegistryAnswersTheNeeds)
{
    WindowRegistry registry;
    registry.addWindow(u"TFqdetail"_s, {});
    registry.addFeature(u"TFquery:进销存变动表"_s);
    QueryOperations operations;
    // Installs an operation that does nothing and has a single need, as only its runnability is
    // asked.
    const auto install = [&](const QString &name, const QString &need) {
        operations.install(name, {{need}, [](QueryContext &, QueryView &, const QString &) {}});
    };
    install(u"ShowLedgerDetail"_s, u"TFqdetail"_s);
    install(u"RunSpecialReport"_s, u"TFquery:进销存变动表"_s);
    install(u"ShowChart"_s, u"TFchart"_s);
    install(u"SortResult"_s, u"TFdialog:没有的方式"_s);
    const NeedCheck isThere = [&registry](const QString &need) { return registry.provides(need); };

    EXPECT_TRUE(operations.runnable(u"ShowLedgerDetail"_s, isThere));
    EXPECT_TRUE(operations.runnable(u"RunSpecialReport"_s, isThere));
    EXPECT_FALSE(operations.runnable(u"ShowChart"_s, isThere));
    EXPECT_FALSE(operations.runnable(u"SortResult"_s, isThere));
}

} // namespace operation_run_test
