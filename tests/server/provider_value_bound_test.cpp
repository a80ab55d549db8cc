// A value larger than a read may send (remote::kMaxValueSize), stored
// straight into the set and read by six clients at once, on both engines:
// the database engine refuses it by its size as stored, uncompressed, before
// the server reads it, so each client is told the size text and the server's
// memory hardly grows; a value at the bound is read whole.

#include "platform/remote/protocol.h"
#include "platform/remote/remote_error.h"
#include "tests/support/resident_memory.h"
#include "tests/support/server_method_test.h"

#include <atomic>
#include <barrier>
#include <iostream>
#include <thread>

namespace provider_value_bound_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

using ProviderValueBoundTest = test::ServerMethodTest;

TEST_P(ProviderValueBoundTest, AValueOverTheBoundIsRefusedBeforeTheServerHoldsIt)
{
    constexpr int kReaders = 6;
    constexpr qsizetype kHugeBytes = 60 * 1000 * 1000; // PostgreSQL stores it compressed to a few hundred KB
    AddRow("goods", {{"number", "huge"}, {"name", QString(kHugeBytes, u'x')}});
    AddRow("goods", {{"number", "largest"}, {"name", QString(remote::kMaxValueSize, u'y')}});
    const QString bound = u"上限为%1字节。"_s.arg(remote::kMaxValueSize);
    std::barrier loggedIn(kReaders + 1), measured(kReaders + 1);
    std::atomic<int> refused{0};
    std::vector<std::jthread> readers;
    for (int i = 0; i < kReaders; ++i)
        readers.emplace_back([&] {
            const auto client = server_->logIn();
            loggedIn.arrive_and_wait();
            measured.arrive_and_wait();
            try {
                client->open(1, u"select number, name from goods where number = 'huge'"_s);
            } catch (const remote::RemoteError &e) {
                refused += e.kind() == remote::ErrorKind::ServerError && e.message().startsWith(u"消息太大") &&
                           e.message().endsWith(bound);
            }
        });
    loggedIn.arrive_and_wait();
    test::ResetPeakResidentMemory();
    const qint64 before = test::ResidentMiB("VmRSS");
    measured.arrive_and_wait();
    for (std::jthread &reader : readers)
        reader.join();
    const qint64 growth = test::ResidentMiB("VmHWM") - before;
    RecordProperty("peak_growth_mib", int(growth));
    std::cout << "[ figure   ] peak_growth " << growth << " MiB" << std::endl;
    EXPECT_EQ(refused, kReaders);
    EXPECT_LT(growth, kHugeBytes / (1024 * 1024)) << "less than the value held once";

    const db::RowSet largest = server_->logIn()->open(1, u"select name from goods where number = 'largest'"_s);
    ASSERT_EQ(largest.size(), 1);
    EXPECT_EQ(largest.first().text(u"name").size(), remote::kMaxValueSize);
}

// Values each within their bound that together pass the result's bound
// are refused as a result over it; PostgreSQL refuses the row before it
// sends it, by the bytes of its texts and 8 for each other value.
TEST_P(ProviderValueBoundTest, ARowOfValuesEachWithinTheirBoundIsRefusedByTheResultsBound)
{
    constexpr int kTexts = int(remote::kMaxFrameSize / remote::kMaxValueSize) + 1;
    AddRow("goods", {{"number", "largest"}, {"name", QString(remote::kMaxValueSize, u'y')}});
    QStringList columns{u"id"_s, u"null"_s};
    for (int i = 0; i < kTexts; ++i)
        columns << u"name as n%1"_s.arg(i);
    const QString sql = u"select %1 from goods where number = 'largest'"_s.arg(columns.join(u','));
    const QString bound = u"上限为%1字节。"_s.arg(remote::kMaxFrameSize);
    try {
        server_->logIn()->open(1, sql);
        ADD_FAILURE() << "the row was read";
    } catch (const remote::RemoteError &e) {
        EXPECT_EQ(e.kind(), remote::ErrorKind::ServerError);
        EXPECT_TRUE(e.message().startsWith(u"消息太大")) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(bound)) << e.message().toStdString();
        if (GetParam() == db::Engine::PostgreSQL) {
            EXPECT_EQ(e.message(), remote::TooLargeText(2 * 8 + kTexts * remote::kMaxValueSize, remote::kMaxFrameSize));
        }
    }
    EXPECT_EQ(server_->logIn()->open(1, u"select id, null, name from goods where number = 'largest'"_s).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderValueBoundTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace provider_value_bound_test
