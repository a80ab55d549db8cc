// The SELECT that the query-driven generators take from a client: anything
// but one SELECT statement is refused with the method's failure reply, and
// nothing of it runs.

#include "tests/server/generators/generators_fixture.h"

namespace client_select_test {

using namespace kalvo;

class ClientSelectTest : public test::GeneratorsTest
{};

TEST_P(ClientSelectTest, OnlyOneSelectStatementIsRun)
{
    const qint64 goods = AddRow("goods", {{"class", "/镜架"}, {"jhprice", 1}, {"downlimit", 5}});
    AddRow("storegoods", {{"goodsid", goods}, {"storeid", 1}, {"kcnumber", 1}, {"kcmoney", 1}, {"reallynumber", 2}});
    const QStringList refused = {
        "DELETE FROM goods",
        "UPDATE goods SET jhprice = 99",
        "SELECT id, 1 AS tznumber FROM goods; DELETE FROM goods",
        "SELECT * INTO stolen FROM goods",
        "DROP TABLE goods",
        "WITH gone AS (DELETE FROM goods RETURNING id) SELECT id, 1 AS tznumber FROM gone",
        "SELECT name, f_password FROM userinfo",
        "",
        " ;",
    };
    const QList<std::pair<QString, QString>> methods = {
        {"makejhd_query", "false;"}, {"makedbd_query", "false;"}, {"pypk_qdetail", "false"}};
    for (const auto &[method, failure] : methods) {
        for (const QString &sql : refused) {
            SCOPED_TRACE((method + ": " + sql).toStdString());
            EXPECT_EQ(Call(method, {sql}), failure);
        }
    }
    EXPECT_EQ(Count("goods", "jhprice = 1"), 1);
    EXPECT_EQ(Count("maincheck"), 0);
    EXPECT_EQ(Count("systemset", "name = '单据自动编号当前号码'"), 0); // not even a number was taken

    // Blank lines around one statement and one final ";" are the query window's own form.
    EXPECT_EQ(
        Call("pypk_qdetail", {"\r\n\tselect goodsid, storeid, kcnumber, kcmoney, reallynumber from storegoods;\r\n"}),
        "自动盘盈盘亏已完成，所生成的盘盈，盘亏单已放入业务草稿。");
    EXPECT_EQ(Count("maincheck"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ClientSelectTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace client_select_test
