// Numbers read through a provider come back as they were stored, on both
// engines: PostgreSQL sends them as text, which the server reads quickly
// where it can and otherwise as before (a value too small for a normal double).

#include "tests/support/server_method_test.h"

namespace provider_numbers_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

const QList<double> kPrices = {
    0, 0.1, -2.5, 12.345678901234567, 1e300, 1e-300, 4.9e-324, -1.7976931348623157e308, 123456789012.5};

using ProviderNumbersTest = test::ServerMethodTest;

TEST_P(ProviderNumbersTest, NumbersComeBackAsStored)
{
    QList<qint64> ids;
    for (qsizetype i = 0; i < kPrices.size(); ++i)
        ids << AddRow(u"goods"_s, {{u"number"_s, u"N%1"_s.arg(i, 2, 10, QChar(u'0'))}, {u"lsprice"_s, kPrices[i]}});
    const db::RowSet rows = admin_->open(1, u"select id, lsprice from goods where number like 'N%' order by number"_s);
    ASSERT_EQ(rows.size(), kPrices.size());
    for (qsizetype i = 0; i < kPrices.size(); ++i) {
        EXPECT_EQ(rows.row(i).integer(0), ids[i]);
        EXPECT_EQ(rows.row(i).number(1), kPrices[i]) << "price " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderNumbersTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace provider_numbers_test
