// The frame of every audit and reversal: the opening phase and the first
// month, the checks of kind, right, state and month, the replies of a failed
// commit, a lost race run again, and two connections posting at once.

#include "common/replies.h"
#include "platform/db/failure_text.h"
#include "server/posting/kind_catalogue.h"
#include "server/transaction/write_transaction.h"
#include "tests/server/posting/posting_fixture.h"

#include <QCoreApplication>
#include <latch>
#include <thread>

namespace posting_frame_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
namespace posting = kalvo::server::posting;
using test::kAudit;
using test::kReverse;
using test::Values;

const QString kQuestion = u"本单据审核后，就意味着您已经进入了正轨，当前的日期将作为开帐日期，是否真的审核？"_s;
// An audit of an id that does not exist gets this reply too, as StateAndMonthStartChecks shows
// with 999999.
const QString kAlreadyAudited = u"此单据已经审核，请审核别的单据。"_s;
const QString kNotPostable = u"此类单据不能审核或反冲。"_s;
using kalvo::reply::kNoRight;

int OpenMonths(test::PostingFixture &f)
{
    return int(f.number(u"SELECT COUNT(*) FROM monthtable WHERE yf = '本月'"_s));
}

// Empty when the flag has no row, which is how a fresh set stands in its opening phase. Joining
// all rows makes a doubled flag visible: two of them would read "false,false" and fail a
// comparison with "false".
QString PhaseFlags(test::PostingFixture &f)
{
    QStringList flags;
    for (const db::Row &row : f.db().query(
             u"SELECT f_value FROM systemset WHERE mkey = '期初建帐' AND name = '是否为期初建帐阶段' ORDER BY id"_s))
        flags << row.text(0);
    return flags.join(u',');
}

using PostingFrameTest = test::PostingTest;

// openMonth is not called, so the set is still in its opening phase. The first call carries an
// empty confirmation and must get the question back with nothing written; the same call with yes
// then audits the same draft.
TEST_P(PostingFrameTest, OpeningPhaseAsksOnceAndTheFirstAuditOpensTheMonth)
{
    const qint64 first = f().addPurchase(10, 5, 50, 50);
    const QStringList before = f().books();
    EXPECT_EQ(f().post(u"进货单"_s, first, kAudit, QString()), kQuestion);
    EXPECT_EQ(f().books(), before);
    EXPECT_EQ(f().text(u"SELECT ifcheck FROM maincheck WHERE id = ?"_s, {first}), "false");
    EXPECT_EQ(PhaseFlags(f()), "");
    EXPECT_EQ(OpenMonths(f()), 0);

    // One confirmed audit does three things: it posts the document, turns the flag to false and
    // opens the month on the business date of the session.
    EXPECT_EQ(f().post(u"进货单"_s, first, kAudit, u"yes"_s), "true");
    EXPECT_EQ(PhaseFlags(f()), "false");
    EXPECT_EQ(f().text(u"SELECT qsdate FROM monthtable WHERE yf = '本月'"_s), test::kBusinessDate);
    EXPECT_EQ(f().text(u"SELECT runner FROM maincheck WHERE id = ?"_s, {first}), "超级用户");

    // The phase is over: no more questions, no second month.
    EXPECT_EQ(f().post(u"进货单"_s, f().addPurchase(1, 5, 5, 5), kAudit, QString()), "true");
    EXPECT_EQ(OpenMonths(f()), 1);

    // A phase that is on again (after a year-end close) is never asked about nor ended by a reversal.
    f().db().execute(u"UPDATE systemset SET f_value = 'true' WHERE mkey = '期初建帐'"_s);
    EXPECT_EQ(f().post(u"进货单"_s, first, kReverse, QString()), "true");
    EXPECT_EQ(PhaseFlags(f()), "true");
    EXPECT_EQ(OpenMonths(f()), 1);
}

TEST_P(PostingFrameTest, StateAndMonthStartChecks)
{
    f().openMonth();
    // One day before the month that openMonth starts on 2026-12-14; the rq given here replaces the
    // default of addDocument.
    const qint64 early = f().addDocument({{"djtype", u"进货单"_s},
                                          {"rq", u"2026-12-13"_s},
                                          {"jhstoreid", f().mainStore},
                                          {"customerid", f().supplier},
                                          {"cjmoney", 5},
                                          {"sfmoney", 5},
                                          {"subjectid", f().cash}},
                                         {{{"goodsid", f().frames}, {"number", 1}, {"price", 5}, {"je", 5}}});
    EXPECT_EQ(f().post(u"进货单"_s, early),
              "本单据的日期小于本月的起始日期，不能进行审核，请调整单据的日期后再审核。本月的起始日期是：2026-12-14");
    // Dated on the first day of the month itself, which is allowed: only an earlier date is
    // refused.
    const qint64 onTheDay = f().addPurchase(2, 5, 10, 10);
    EXPECT_EQ(f().post(u"进货单"_s, onTheDay), "true");
    EXPECT_EQ(f().post(u"进货单"_s, onTheDay), kAlreadyAudited);
    EXPECT_EQ(f().post(u"进货单"_s, 999999), kAlreadyAudited);
    // This draft is both unaudited and dated before the month. The reply names the missing audit,
    // so for a reversal the state is checked before the date.
    EXPECT_EQ(f().post(u"进货单"_s, early, kReverse), "此单据尚未审核，不能进行红字反冲。");

    EXPECT_EQ(f().post(u"进货单"_s, onTheDay, kReverse), "true");
    // A reversal writes a second document of the same kind, the red copy, which has the highest id
    // at this point. Neither the original nor the copy can be reversed again.
    const qint64 redCopy = qint64(f().number(u"SELECT MAX(id) FROM maincheck WHERE djtype = '进货单'"_s));
    for (const qint64 id : {onTheDay, redCopy})
        EXPECT_EQ(f().post(u"进货单"_s, id, kReverse), "此单据已经被冲帐，不能再进行反冲。") << id;

    // A reversal keeps the document's date, which must lie in the open month.
    const qint64 audited = f().addPurchase(1, 5, 5, 5);
    ASSERT_EQ(f().post(u"进货单"_s, audited), "true");
    // Moves the start of the month past the document, which is dated 2026-12-14, so a document
    // that could be audited can no longer be reversed.
    f().db().execute(u"UPDATE monthtable SET qsdate = '2026-12-15'"_s);
    EXPECT_EQ(f().post(u"进货单"_s, audited, kReverse), "本单据的日期小于本月的起始日期，不能进行红字反冲。");
}

TEST_P(PostingFrameTest, OnlyTheStoredKindWithABlockIsPosted)
{
    f().openMonth();
    const qint64 purchase = f().addPurchase(1, 5, 5, 5);
    const qint64 order = f().addDocument({{"djtype", u"进货订单"_s}, {"jhstoreid", f().mainStore}}, {});
    const qint64 retailTemplate = f().addDocument({{"djtype", u"零售单模板"_s}}, {});
    const QStringList before = f().books();
    struct Case {
        QString kind;
        qint64 id;
        QString operation;
    };
    // The kind sent must fit the stored one, and the stored one must be postable. The purchase
    // sent as 零售单 fails the first rule, the order under its own name the second; the order sent as
    // 进货单 shows that a postable name does not help. The last two cases send an operation that is
    // neither audit nor reversal.
    for (const Case &c : {Case{u"零售单"_s, purchase, kAudit}, Case{u"进货订单"_s, order, kAudit},
                          Case{u"进货单"_s, order, kAudit}, Case{u"零售单模板"_s, retailTemplate, kAudit},
                          Case{u"进货单"_s, purchase, u"删除"_s}, Case{u"进货单"_s, purchase, QString()}})
        EXPECT_EQ(f().post(c.kind, c.id, c.operation), kNotPostable) << c.kind.toStdString() << c.id;
    // Sent through the client directly, because post takes a number and could not carry these
    // keys. 99999999999 is a whole number but above 2147483647, the largest 32-bit value.
    for (const QString &key : {u"abc"_s, u"1.5"_s, QString(), u"99999999999"_s})
        EXPECT_EQ(f().client().call("shcheck", {u"进货单"_s, key, kAudit, QString()}), "操作失败。")
            << key.toStdString();
    EXPECT_EQ(f().books(), before);
    EXPECT_EQ(f().text(u"SELECT ifcheck FROM maincheck WHERE id = ?"_s, {purchase}), "false");
}

TEST_P(PostingFrameTest, TheServerChecksTheAuditRightsOfTheStoredKind)
{
    f().openMonth();
    // The clerk may enter purchases but holds no audit right, so entering a kind does not include
    // auditing it.
    const auto clerk = f().operatorWithRights(u"李四"_s, {u"进货单录入权限"_s});
    const auto auditor = f().operatorWithRights(u"王五"_s, {u"进货单审核权限"_s, u"销售单审核权限"_s});
    const qint64 purchase = f().addPurchase(1, 5, 5, 5);
    const qint64 sale = f().addDocument({{"djtype", u"批发单"_s},
                                         {"chstoreid", f().mainStore},
                                         {"subjectid", f().cash},
                                         {"cjmoney", 10},
                                         {"sfmoney", 10}},
                                        {{{"goodsid", f().frames}, {"number", 1}, {"price", 10}, {"je", 10}}});
    // Posts through the session of the given operator; the post of the fixture would act as 超级用户.
    const auto post = [](remote::Client &client, const QString &kind, qint64 id, const QString &operation) {
        return client.call("shcheck", {kind, QString::number(id), operation, u"yes"_s});
    };
    EXPECT_EQ(post(*clerk, u"进货单"_s, purchase, kAudit), kNoRight);
    EXPECT_EQ(post(*clerk, u"批发单"_s, sale, kAudit), kNoRight);
    EXPECT_EQ(post(*auditor, u"进货单"_s, purchase, kAudit), "true");
    // The sale is stored as 批发单 and still accepted under this name, unlike the purchase sent as
    // 零售单 in the test above.
    EXPECT_EQ(post(*auditor, u"零售单"_s, sale, kAudit), "true"); // 零售单 and 批发单 are one kind
    // The purchase is audited by now, so its state would allow a reversal and the refusal is due
    // to the right alone.
    EXPECT_EQ(post(*clerk, u"进货单"_s, purchase, kReverse), kNoRight);
    EXPECT_EQ(post(*auditor, u"进货单"_s, purchase, kReverse), "true");
    EXPECT_EQ(f().text(u"SELECT runner FROM maincheck WHERE id = ?"_s, {sale}), "王五");

    // The bulk audit right of the document lists audits any kind, and reverses none.
    const auto bulk = f().operatorWithRights(u"赵六"_s, {u"批量审核权限"_s});
    const qint64 second = f().addPurchase(1, 5, 5, 5);
    EXPECT_EQ(post(*bulk, u"进货单"_s, second, kAudit), "true");
    // Both documents below are audited and not yet reversed, so again it is the right that is
    // missing.
    EXPECT_EQ(post(*bulk, u"进货单"_s, second, kReverse), kNoRight);
    EXPECT_EQ(post(*bulk, u"批发单"_s, sale, kReverse), kNoRight);
}

// Compares the catalogue with the rights of a fresh set: a right name that rightinfo lacks would
// count 0, and one stored twice would count 2.
TEST_P(PostingFrameTest, EveryPostedKindHasItsAuditRight)
{
    for (const posting::KindBlocks &kind : posting::PostingCatalogue())
        EXPECT_EQ(f().number(u"SELECT COUNT(*) FROM rightinfo WHERE name = ?"_s, {kind.rightName}), 1)
            << kind.rightName.toStdString();
}

// Reads the catalogue only and needs no server. The texts differ in more than wording: some end in
// a full stop and some do not, and for 零售单 the audit and the reversal differ in just that.
TEST(PostingCatalogue, FailureTextsOfAFailedCommit)
{
    struct Case {
        QString kind;
        QString audit;
        QString reversal;
    };
    const QString failed = u"操作失败。"_s;
    const QString noStop = u"操作失败"_s;
    for (const Case &c :
         {Case{u"进货单"_s, u"单据审核失败。"_s, u"单据反冲失败。"_s}, Case{u"进货退货单"_s, failed, failed},
          Case{u"零售单"_s, noStop, failed}, Case{u"批发单"_s, noStop, failed}, Case{u"销售退货单"_s, noStop, failed},
          Case{u"收款单"_s, failed, failed}, Case{u"付款单"_s, failed, failed}, Case{u"会计凭证"_s, failed, failed}}) {
        const posting::KindBlocks *kind = posting::FindKind(c.kind);
        // Stops here for a kind that is not found, as the lines below use the pointer.
        ASSERT_NE(kind, nullptr) << c.kind.toStdString();
        EXPECT_EQ(kind->failure(posting::Operation::Audit), c.audit) << c.kind.toStdString();
        EXPECT_EQ(kind->failure(posting::Operation::Reversal), c.reversal) << c.kind.toStdString();
    }
    for (const QString &kind : {u"进货订单"_s, u"销售订单"_s, u"零售订单"_s, u"进货单模板"_s, QString()})
        EXPECT_EQ(posting::FindKind(kind), nullptr) << kind.toStdString();
}

// The cases only PostgreSQL can show.
class PostingFramePostgresTest : public PostingFrameTest
{};

// A commit that fails is answered with the kind's text and leaves nothing: on PostgreSQL a
// deferred constraint trigger makes the commit itself fail.
TEST_P(PostingFramePostgresTest, AFailedCommitAnswersTheKindsTextAndLeavesNothing)
{
    // Audited before the trigger exists, so that there is a document whose reversal can fail at
    // commit.
    const qint64 audited = f().addPurchase(2, 5, 10, 10);
    ASSERT_EQ(f().post(u"进货单"_s, audited), "true");
    // With the flag and the month gone, each audit below would also end the phase and open a
    // month. That PhaseFlags stays empty and OpenMonths stays 0 shows that these writes are undone
    // together with the posting.
    f().db().execute(u"DELETE FROM systemset WHERE mkey = '期初建帐'"_s); // the phase is on again
    f().db().execute(u"DELETE FROM monthtable"_s);
    const qint64 purchase = f().addPurchase(1, 5, 5, 5);
    const qint64 sale = f().addDocument({{"djtype", u"零售单"_s},
                                         {"chstoreid", f().mainStore},
                                         {"subjectid", f().cash},
                                         {"cjmoney", 10},
                                         {"sfmoney", 10}},
                                        {{{"goodsid", f().frames}, {"number", 1}, {"price", 10}, {"je", 10}}});
    const qint64 salesReturn = f().addDocument({{"djtype", u"销售退货单"_s},
                                                {"jhstoreid", f().mainStore},
                                                {"customerid", f().retailCustomer},
                                                {"cjmoney", 0},
                                                {"sfmoney", 0}},
                                               {{{"goodsid", f().frames}, {"number", -1}, {"je", 0}}});
    f().db().executeDirect(u"CREATE FUNCTION refuse_commit() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'refused at commit'; END $$"_s);
    // Being deferred, the trigger lets the update itself pass and raises its error at commit,
    // after all the work of the posting. It fires on updates only, and the drafts above are
    // already inserted.
    f().db().executeDirect(u"CREATE CONSTRAINT TRIGGER refuse_commit AFTER UPDATE ON maincheck "
                           "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse_commit()"_s);
    // One copy serves all four cases, since none of them may leave a trace for the next.
    const QStringList before = f().books();
    struct Case {
        QString kind;
        qint64 id;
        QString operation;
        QString reply;
    };
    for (const Case &c :
         {Case{u"进货单"_s, purchase, kAudit, u"单据审核失败。"_s},
          Case{u"进货单"_s, audited, kReverse, u"单据反冲失败。"_s}, Case{u"零售单"_s, sale, kAudit, u"操作失败"_s},
          Case{u"销售退货单"_s, salesReturn, kAudit, u"操作失败"_s}}) {
        EXPECT_EQ(f().post(c.kind, c.id, c.operation), c.reply) << c.kind.toStdString();
        EXPECT_EQ(f().books(), before) << c.kind.toStdString();
        EXPECT_EQ(PhaseFlags(f()), "") << c.kind.toStdString();
        EXPECT_EQ(OpenMonths(f()), 0) << c.kind.toStdString();
    }
    f().db().executeDirect(u"DROP TRIGGER refuse_commit ON maincheck"_s);
}

// On PostgreSQL an audit that loses a serialization race runs again, kWriteAttempts runs in all.
// A trigger makes the header's update fail as a lost race while a sequence, which no rollback
// resets, is at most kWriteAttempts.
TEST_P(PostingFramePostgresTest, AnAuditThatLosesARaceRunsAgain)
{
    const QString attempts = QString::number(server::kWriteAttempts);
    f().openMonth();
    // Starting at the limit makes just one attempt fail. With a limit of 3, the first attempt
    // draws 3, which is not above it, and raises the error; the second draws 4 and passes. The
    // code 40001 is the one PostgreSQL uses for a serialization failure.
    f().db().executeDirect(u"CREATE SEQUENCE lost_races START "_s + attempts);
    f().db().executeDirect(
        u"CREATE FUNCTION lose_race() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF nextval('lost_races') <= %1 THEN RAISE EXCEPTION 'lost race' USING ERRCODE = '40001'; END IF; "
        "RETURN NEW; END $$"_s.arg(attempts));
    f().db().executeDirect(
        u"CREATE TRIGGER lose_race AFTER UPDATE ON maincheck FOR EACH ROW EXECUTE FUNCTION lose_race()"_s);

    const qint64 retried = f().addPurchase(2, 5, 10, 10);
    const double stock = f().stock(f().mainStore, f().frames).number;
    EXPECT_EQ(f().post(u"进货单"_s, retried), "true");                 // the second attempt wins
    EXPECT_EQ(f().stock(f().mainStore, f().frames).number, stock + 2); // moved once

    // From 1 on, each attempt up to the limit draws a number that fails, so the audit gives up and
    // reports the database as busy. last_value then equals kWriteAttempts, which proves that no
    // attempt was left out and none added.
    f().db().executeDirect(u"ALTER SEQUENCE lost_races RESTART WITH 1"_s);
    const qint64 lost = f().addPurchase(1, 5, 5, 5);
    const QStringList before = f().books();
    EXPECT_EQ(f().post(u"进货单"_s, lost), db::FailureText(db::ErrorKind::Busy)); // every race lost
    EXPECT_EQ(f().books(), before);
    EXPECT_EQ(f().text(u"SELECT ifcheck FROM maincheck WHERE id = ?"_s, {lost}), "false");
    EXPECT_EQ(f().number(u"SELECT last_value FROM lost_races"_s), server::kWriteAttempts);
    f().db().executeDirect(u"DROP TRIGGER lose_race ON maincheck"_s);
}

TEST_P(PostingFrameTest, TwoConnectionsAuditingOneDraftPostItOnce)
{
    f().openMonth();
    const qint64 draft = f().addPurchase(10, 5, 48, 20);
    const test::Stock before = f().stock(f().mainStore, f().frames);
    QStringList replies(2);
    // Holds both threads until each has logged in, so that the audits start together and the time
    // a login takes does not put them in a row.
    std::latch ready(2);
    const auto audit = [&](int i) {
        const auto client = f().server().logIn(u"超级用户"_s, test::kTestPassword, test::kBusinessDate);
        ready.arrive_and_wait();
        replies[i] = client->call("shcheck", {u"进货单"_s, QString::number(draft), kAudit, QString()});
    };
    std::thread first(audit, 0);
    std::thread second(audit, 1);
    first.join();
    second.join();
    // Either thread may win, so the replies are sorted before the comparison; "true" comes before
    // the Chinese text.
    replies.sort();
    EXPECT_EQ(replies, (QStringList{"true", kAlreadyAudited}));
    // The draft holds 10 units, so a second posting would show here as 20, and in the journal as
    // more than the four rows of one audit.
    EXPECT_EQ(f().stock(f().mainStore, f().frames).number, before.number + 10);
    EXPECT_EQ(f().journal(draft).size(), 4);
}

// No openMonth here, so both audits meet the opening phase and both carry the confirmation. Unlike
// two audits of one draft, both must succeed, and the one that comes second must find the phase
// ended: a second flag row would read "false,false" and a second month would count 2.
TEST_P(PostingFrameTest, TwoFirstAuditsAtOnceOpenOneMonth)
{
    const qint64 drafts[] = {f().addPurchase(1, 5, 5, 5), f().addPurchase(2, 5, 10, 10)};
    QStringList replies(2);
    std::latch ready(2);
    const auto audit = [&](int i) {
        const auto client = f().server().logIn(u"超级用户"_s, test::kTestPassword, test::kBusinessDate);
        ready.arrive_and_wait();
        replies[i] = client->call("shcheck", {u"进货单"_s, QString::number(drafts[i]), kAudit, u"yes"_s});
    };
    std::thread first(audit, 0);
    std::thread second(audit, 1);
    first.join();
    second.join();
    EXPECT_EQ(replies, (QStringList{"true", "true"}));
    EXPECT_EQ(PhaseFlags(f()), "false");
    EXPECT_EQ(OpenMonths(f()), 1);
}

// The tests that need PostgreSQL triggers and sequences have a fixture class of their own, so they
// form a separate suite that is given only that engine, while the others run once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, PostingFrameTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, PostingFramePostgresTest, testing::ValuesIn(test::kPostgresOnly),
                         test::EngineTestName);

} // namespace posting_frame_test
