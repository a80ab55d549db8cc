// Sixteen sessions audit, then reverse, documents that move the same goods,
// partner and cash at the same moment: every audit and every reversal is
// stored, and the books add up (on PostgreSQL the ones that lose a race or a
// deadlock run again inside the server).

#include "tests/server/posting/posting_fixture.h"

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace kalvo::test {
namespace auditors_at_once_test {

constexpr int kAuditors = 16;
constexpr int kDocumentsEach = 10;

class AuditorsAtOnceTest : public PostingTest
{
protected:
    // Each session posts its own documents with `operation`; answers the replies that were not "true".
    QStringList PostAtOnce(const std::vector<QList<qint64>> &documents, const QString &operation)
    {
        std::vector<QStringList> refused(documents.size());
        {
            std::vector<std::jthread> auditors;
            for (size_t i = 0; i < documents.size(); ++i)
                auditors.emplace_back([&, i] {
                    const auto client = f().server().logIn();
                    for (const qint64 id : documents[i]) {
                        const QString reply =
                            client->call(u"shcheck"_s, {u"进货单"_s, QString::number(id), operation, u"yes"_s});
                        if (reply != u"true"_s)
                            refused[i] << reply;
                    }
                });
        }
        QStringList all;
        for (const QStringList &replies : refused)
            all << replies;
        return all;
    }
};

TEST_P(AuditorsAtOnceTest, EveryAuditAndReversalOfSixteenSessionsAtOnceIsStored)
{
    f().openMonth();
    std::vector<QList<qint64>> documents(kAuditors);
    for (int i = 0; i < kAuditors; ++i)
        for (int d = 0; d < kDocumentsEach; ++d) {
            QList<Values> lines = {GoodsLine(f().frames, 1, 5, 5), GoodsLine(f().lenses, 2, 4, 2)};
            if ((i + d) % 2) // the goods in the other order too, as clerks enter them
                std::swap(lines[0], lines[1]);
            documents[i] << f().addDocument({{"djtype", u"进货单"_s},
                                             {"jhstoreid", f().mainStore},
                                             {"customerid", f().supplier},
                                             {"subjectid", f().cash},
                                             {"cjmoney", 9},
                                             {"sfmoney", 1}},
                                            lines);
        }
    const Stock frames = f().stock(f().mainStore, f().frames);
    const QStringList books = f().books();

    EXPECT_EQ(PostAtOnce(documents, kAudit), QStringList());
    constexpr int kAll = kAuditors * kDocumentsEach;
    EXPECT_EQ(f().number(u"SELECT COUNT(*) FROM maincheck WHERE djtype = '进货单' AND ifcheck = 'true'"_s), kAll);
    EXPECT_EQ(f().stock(f().mainStore, f().frames).number, frames.number + kAll);
    EXPECT_EQ(f().stock(f().mainStore, f().lenses).number, 4 + 2 * kAll);
    EXPECT_EQ(f().invariantViolations(), QStringList());

    EXPECT_EQ(PostAtOnce(documents, kReverse), QStringList());
    EXPECT_EQ(f().number(u"SELECT COUNT(*) FROM maincheck WHERE djtype = '进货单' AND ifrollback = 'true'"_s),
              2 * kAll);           // each document and its red copy
    EXPECT_EQ(f().books(), books); // every reversal undid its audit
}

INSTANTIATE_TEST_SUITE_P(Engines, AuditorsAtOnceTest, testing::ValuesIn(kAllEngines), EngineTestName);

} // namespace auditors_at_once_test
} // namespace kalvo::test
