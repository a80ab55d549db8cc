// The condition hand-over in its variants: renames by mode, the current
// query's values, the row's cells (the last column of a caption winning), the
// class path of a by-class row, and the stop at an empty cell.

#include "client/query/drill/condition_handover.h"
#include "client/query/result_grid.h"
#include "platform/db/connection.h"
#include "tests/client/query/fake_query_window.h"

#include <QSslCertificate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace condition_handover_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Runs HandOverConditions on a local database and a fake query window. A test stores condition
// rows for the query kind and the detail kind, lays out one grid row, hands over, and reads the
// detail kind's rows back as one line of text in their stored order. A condition is filled from
// the query's own rows or from the grid cell under its caption. The detail rows persist between
// calls within a test, so a later expectation builds on what the earlier hand-over left.
const QString kDetail = u"进货明细查询"_s;

class ConditionHandOverTest : public testing::Test
{
protected:
    // The databases must be open before the delete. Both kinds are cleared because the tests
    // compare the complete list of rows.
    void SetUp() override
    {
        data_.openLocalDatabases();
        data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname IN (?, ?)"_s, {kDetail, kKind});
    }

    // Shown condition rows of `kind` as "caption=content" items.
    void addRows(const QString &kind, const QStringList &items)
    {
        int ord = 0;
        // The text splits at the first equals sign only, so a content may hold further ones. ord
        // restarts at 1 with each call, so a kind should be filled by a single call to keep its
        // order definite.
        for (const QString &item : items)
            data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, cfname, content, ord, ifr, wobject) "
                                      u"VALUES (?, '查询条件', ?, ?, ?, 'true', 'edit')"_s,
                                      {kind, item.section(u'=', 0, 0), item.section(u'=', 1), ++ord});
    }
    QString detailRows()
    {
        QStringList items;
        for (const db::Row &row :
             data_.Dbsetdata().query(u"SELECT cfname, content FROM readset WHERE rname = ? ORDER BY ord"_s, {kDetail}))
            items << row.text(0) + u'=' + row.text(1);
        return items.join(u' ');
    }
    // Grid row 1 under `captions` (hidden ones empty, then "行号").
    void select(const QStringList &captions, const QStringList &cells)
    {
        ResultGrid &grid = window_.grid();
        grid.setGridColumns(int(captions.size()));
        grid.setGridRows(2);
        // The columns up to and including 行号 are fixed: with a hidden key before it, its index 1
        // gives 2. The loop below reads a cell for each caption, so both lists must be equally
        // long.
        grid.setFixedColumns(int(captions.indexOf(u"行号"_s)) + 1);
        for (int column = 0; column < captions.size(); ++column) {
            grid.setCell(column, 0, captions[column]);
            grid.setCell(column, 1, cells[column]);
        }
    }
    // No value means the hand-over stopped; otherwise the result is a text, 甲店 where the query has
    // that 分店仓库 condition and empty in the drills without one.
    std::optional<QString> handOver(HandOverVariant variant, const QString &key = u"17"_s, const QString &path = {})
    {
        return HandOverConditions(window_, window_, {variant, kKind, kDetail, key, path});
    }

    // The order of these members matters: the window takes data_ and kKind, and data_ takes the
    // folder's path. Destruction runs backwards, so the folder is removed last.
    const QString kKind = u"进货查询"_s;
    QTemporaryDir folder_;
    Tdata data_{folder_.path(), remote::TrustStore::Only(QSslCertificate())};
    test::FakeQueryWindow window_{data_, {}, kKind};
};

TEST_F(ConditionHandOverTest, TheLedgerTakesTheQuerysValuesAndTheRowsCells)
{
    addRows(kKind, {u"分店仓库=甲店"_s, u"起始日期=2024-03-01"_s});
    addRows(kDetail, {u"商品类别=old"_s, u"分店仓库=old"_s, u"起始日期=old"_s, u"单位=old"_s, u"终止日期=old"_s});
    // 单位 stands twice, with 副 and then 盒, and 盒 is handed over. The row 商品类别 is renamed to 商品全名
    // and takes X; 终止日期 has no source and is emptied.
    select({{}, u"行号"_s, u"商品全名"_s, u"单位"_s, u"单位"_s}, {u"17"_s, u"1"_s, u"X"_s, u"副"_s, u"盒"_s});
    EXPECT_EQ(handOver(HandOverVariant::Ledger), u"甲店"_s);
    EXPECT_EQ(detailRows(), u"商品全名=X 分店仓库=甲店 起始日期=2024-03-01 单位=盒 终止日期="_s);

    // The first hand-over left the row named 商品全名, so this one must rename it back. It then takes
    // the class path, not the cell's bare 金属.
    select({{}, u"行号"_s, u"商品类别"_s}, {u"金属"_s, u"1"_s, u"金属"_s});
    handOver(HandOverVariant::Ledger, u"金属"_s, u"/镜架/金属"_s);
    EXPECT_TRUE(detailRows().startsWith(u"商品类别=/镜架/金属 "_s)) << detailRows().toStdString();
}

TEST_F(ConditionHandOverTest, ASubjectClassKeyShowsTheClass)
{
    addRows(kDetail, {u"科目类别=old"_s});
    select({{}, u"行号"_s, u"科目名称"_s}, {u"类别/收入成果类"_s, u"1"_s, u"收入成果类"_s});
    // The key's part from the slash on becomes the content: 类别/收入成果类 gives /收入成果类.
    handOver(HandOverVariant::Ledger, u"类别/收入成果类"_s);
    EXPECT_EQ(detailRows(), u"科目类别=/收入成果类"_s);
    handOver(HandOverVariant::Statement, u"类别/收入成果类"_s);
    EXPECT_EQ(detailRows(), u"科目类别="_s) << "the statement renames nothing";
}

TEST_F(ConditionHandOverTest, TheRowDrillsStopAtAnEmptyCell)
{
    addRows(kKind, {u"起始日期=2024-03-01"_s});
    addRows(kDetail, {u"起始日期=old"_s, u"备注=kept"_s, u"客商全名=old"_s, u"终止日期=old"_s});
    select({{}, u"行号"_s, u"客商全名"_s}, {u"17"_s, u"1"_s, QString()});
    // 备注 precedes the empty cell and has no source, yet keeps its content, while the completed run
    // below empties it: a stopped hand-over does not clear such rows.
    EXPECT_EQ(handOver(HandOverVariant::Collections), std::nullopt);
    EXPECT_EQ(detailRows(), u"起始日期=2024-03-01 备注=kept 客商全名=old 终止日期=old"_s)
        << "what came before the empty cell is written, what came after is not";
    select({{}, u"行号"_s, u"客商全名"_s}, {u"17"_s, u"1"_s, u"C"_s});
    EXPECT_EQ(handOver(HandOverVariant::Channels), QString());
    EXPECT_EQ(detailRows(), u"起始日期=2024-03-01 备注= 客商全名=C 终止日期="_s);
    EXPECT_EQ(handOver(HandOverVariant::Comparison), QString());
    EXPECT_EQ(detailRows(), u"起始日期= 备注= 客商全名=C 终止日期="_s) << "the comparison takes no current value";
    // Taking no values from the query does not exempt the comparison from the stop at an empty
    // cell.
    select({{}, u"行号"_s, u"客商全名"_s}, {u"17"_s, u"1"_s, QString()});
    EXPECT_EQ(handOver(HandOverVariant::Comparison), std::nullopt);
}

} // namespace condition_handover_test
