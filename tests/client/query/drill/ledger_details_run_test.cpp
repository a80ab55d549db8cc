// Every detail kind that a ledger detail reads from the server runs: its
// query as the detail window sends it, with the condition built from its
// query kind's default run, on an empty account set and on posted books.

#include "client/query/detail/detail_run.h"
#include "client/query/detail/detail_view.h"
#include "client/query/drill/detail_condition.h"
#include "client/query/drill/detail_kind.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "tests/client/query/drill/ledger_books.h"

#include <gtest/gtest.h>

namespace ledger_details_run_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The query kinds whose ledger detail is read from the server (迟到早退查询's
// sign-ins take no condition of its run).
const QStringList kQueryKinds{u"进货查询"_s,         u"商品销售查询"_s,     u"同价调拨查询"_s, u"变价调拨查询"_s,
                              u"报损查询"_s,         u"报溢查询"_s,         u"赠送查询"_s,     u"获赠查询"_s,
                              u"商品调价查询"_s,     u"拆装/生产查询"_s,    u"客户销售查询"_s, u"职员销售查询"_s,
                              u"职员验光次数查询"_s, u"职员制镜数量查询"_s, u"仓库销售查询"_s, u"销售成本查询"_s,
                              u"职员回款统计"_s,     u"客户回款统计"_s,     u"借进商品查询"_s, u"借出商品查询"_s,
                              u"库存盘点"_s,         u"应收单据查询"_s,     u"迟到早退查询"_s};

class LedgerDetailsRun : public test::LedgerBooks
{
protected:
    // The tag of the condition control captioned `caption` of `kind`, 0 without one.
    int tagOf(const QString &kind, const QString &caption)
    {
        for (const ReadsetRow &row : ShownReadsetRows(data_.Dbsetdata(), kind, kConditionRows))
            if (row.cfname == caption)
                return row.ord;
        return 0;
    }

    // The default run's text of `kind`: every control empty, 库存盘点's store 甲店.
    QString currentSql(const QString &kind)
    {
        HeadlessQueryWindow window(data_, data_.Dbsetdata(), data_.Dbywdata(), main_->login(), operations_, kind);
        if (kind == u"库存盘点"_s)
            window.conditions.insert(tagOf(kind, u"分店仓库"_s), u"甲店"_s);
        window.engine().RunCommonTab();
        return window.state().CurrentSql;
    }

    // Runs the detail of `kind` for the key `key` (by class: the class path); its rows, none after a failure.
    std::optional<qsizetype> runDetail(const QString &kind, const QString &key, bool byClass = false)
    {
        const DetailConditionInput input{.queryKind = kind,
                                         .currentSql = currentSql(kind),
                                         .byClass = byClass,
                                         .key = key,
                                         .documentKey = key,
                                         .classPath = u"/镜架"_s,
                                         .store = u"甲店"_s,
                                         .partnerName = u"C"_s,
                                         .goodsName = u"X"_s,
                                         .from = u"2024-01-01"_s,
                                         .to = u"2024-12-31"_s};
        const std::optional<QString> where = DetailCondition(input);
        if (!where) {
            ADD_FAILURE() << kind.toStdString() << ": no condition";
            return std::nullopt;
        }
        DetailState state;
        state.DetailKind = LedgerDetailKind(kind);
        state.DetailWhere = *where;
        ResultGrid grid;
        grid.setFixedColumns(1);
        const std::optional<DetailQuery> query = DetailQueryOf(
            data_.Dbsetdata(), state, ShownReadsetRows(data_.Dbsetdata(), state.DetailKind, kResultRows), grid);
        if (!query) {
            ADD_FAILURE() << state.DetailKind.toStdString() << ": no query";
            return std::nullopt;
        }
        ClientDataSet set(data_, DataSetProvider1);
        try {
            set.open(query->text);
        } catch (const std::exception &error) {
            ADD_FAILURE() << state.DetailKind.toStdString() << ": " << error.what() << "\n"
                          << query->text.toStdString();
            return std::nullopt;
        }
        return set.rows().size();
    }

    void runEveryDetail(const QString &key)
    {
        for (const QString &kind : kQueryKinds)
            runDetail(kind, key);
        for (const QString &kind : {u"进货查询"_s, u"客户销售查询"_s})
            runDetail(kind, key, true);
    }

    QueryOperations operations_;
};

TEST_P(LedgerDetailsRun, OnAnEmptySetAndOnPostedBooks)
{
    runEveryDetail(u"1"_s);
    postStockBooks(*main_);
    post(*main_, u"批发单"_s, u"2024-03-02"_s, sale(customer_, 100, 30), {{1, 60}, {1, 50}});
    runEveryDetail(QString::number(goods_));
    EXPECT_EQ(runDetail(u"进货查询"_s, QString::number(goods_)), 1);
    EXPECT_EQ(runDetail(u"商品销售查询"_s, QString::number(goods_)), 3)
        << "the retail sale and the two wholesale lines";
    EXPECT_EQ(runDetail(u"客户销售查询"_s, QString::number(customer_)), 2);
    EXPECT_EQ(runDetail(u"报溢查询"_s, u"/镜架"_s, true), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, LedgerDetailsRun, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace ledger_details_run_test
