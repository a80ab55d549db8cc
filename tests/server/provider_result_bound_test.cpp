// Reads whose results would not fit in memory: the server stops reading a
// result once it passes the bound of a message and answers that bound's
// text (after the rows it has sent so far, which the client drops), so six
// of them at once leave the server's memory bounded and 超级用户 is served
// meanwhile. On a busy machine the statement limit may stop a read before
// its result reaches the bound: then the reader is told that instead, and
// the server stays as small.

#include "platform/db/failure_text.h"
#include "platform/remote/protocol.h"
#include "platform/remote/remote_error.h"
#include "tests/support/resident_memory.h"
#include "tests/support/server_method_test.h"

#include <atomic>
#include <thread>

namespace provider_result_bound_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

struct HugeRead {
    const char *name; // of the peak growth recorded
    QString sql;
    bool rowsFirst; // the client has rows of it before the refusal
};

// Results far over the bound: many rows, named only with what a client's
// statement may name (a single value has a bound of its own: provider_value_bound_test).
const QList<HugeRead> kHugeReads = {
    {"rows_peak_growth_mib",
     u"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300000) SELECT x, '%1' AS filler FROM n"_s
         .arg(QString(1000, u'x')),
     true}};

using ProviderResultBoundTest = test::ServerMethodTest;

TEST_P(ProviderResultBoundTest, AResultOverTheBoundIsRefusedAndTheServerStaysSmall)
{
    constexpr int kReaders = 6;
    const QString bound = u"上限为%1字节。"_s.arg(remote::kMaxFrameSize);
    const auto refusedByTheBound = [&](const remote::RemoteError &e) {
        return e.kind() == remote::ErrorKind::ServerError && e.message().startsWith(u"消息太大") &&
               e.message().endsWith(bound);
    };
    const auto stoppedByTheLimit = [](const remote::RemoteError &e) {
        return e.kind() == remote::ErrorKind::ServerError && e.message() == db::FailureText(db::ErrorKind::Stopped);
    };
    for (const auto &[name, sql, rowsFirst] : kHugeReads) {
        SCOPED_TRACE(sql.toStdString());
        std::vector<std::unique_ptr<remote::Client>> clients;
        for (int i = 0; i < kReaders; ++i)
            clients.push_back(server_->logIn());
        test::ResetPeakResidentMemory();
        const qint64 before = test::ResidentMiB("VmRSS");
        std::atomic<int> refused{0}, stopped{0}, otherwise{0};
        std::atomic<int> hadRows{0}, refusedWithRows{0};
        std::vector<std::thread> readers;
        for (const auto &client : clients)
            readers.emplace_back([&, c = client.get()] {
                bool rows = false;
                try {
                    c->open(1, sql, [&](qint64) { rows = true; });
                    ++otherwise;
                } catch (const remote::RemoteError &e) {
                    if (refusedByTheBound(e)) {
                        ++refused;
                        refusedWithRows += rows;
                    } else if (stoppedByTheLimit(e)) {
                        ++stopped;
                    } else {
                        ++otherwise;
                        ADD_FAILURE() << e.message().toStdString();
                    }
                }
                hadRows += rows;
            });
        EXPECT_EQ(Call("companyname"), Call("companyname")); // 超级用户 is served meanwhile
        for (std::thread &reader : readers)
            reader.join();
        const qint64 growth = test::ResidentMiB("VmHWM") - before;
        RecordProperty(name, int(growth));
        RecordProperty(std::string(name) + "_stopped_by_the_limit", stopped.load());
        // Each reader is refused by whichever bound its read met first.
        EXPECT_EQ(refused + stopped, kReaders);
        EXPECT_EQ(otherwise, 0);
        // The rows go while the statement steps; a value goes whole or not at all.
        EXPECT_EQ(rowsFirst ? refusedWithRows : hadRows, rowsFirst ? refused.load() : 0);
        EXPECT_LT(growth, 1536);
        EXPECT_EQ(clients.front()->open(1, "select count(*) from goods").size(), 1); // the session goes on
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderResultBoundTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace provider_result_bound_test
