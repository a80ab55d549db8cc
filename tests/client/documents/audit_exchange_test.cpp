// The questions of an audit: each is asked once; a Yes repeats the posting with "yes".

#include "client/documents/audit_exchange.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace audit_exchange_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The script of one exchange. Postings beyond the end of the answers get an empty string.
struct Exchange {
    QStringList answers; // of the posting, call by call
    bool yes = true;     // the user's answer to every question
};

struct Seen {
    AuditOutcome outcome;
    QStringList confirmations;
    int questions = 0;
};

Seen Audit(const Exchange &exchange)
{
    Seen seen;
    // The first callback stands for the posting and the second for the question to the user. Both
    // write into seen by reference, so the counts are complete once the outcome has been assigned.
    seen.outcome = RunAuditExchange(
        [&](const QString &confirmation) {
            // Recording comes before the lookup, so size() - 1 is the index of this very call: the
            // first posting reads answer 0, the repeat reads answer 1.
            seen.confirmations << confirmation;
            return exchange.answers.value(seen.confirmations.size() - 1);
        },
        [&](const QString &) {
            ++seen.questions;
            return exchange.yes;
        });
    return seen;
}

const QString kReceivable = u"乙客户"_s + kReceivableQuestion;

TEST(AuditExchange, QuestionsAreAskedOnceAndYesRepeatsWithConfirmation)
{
    struct Case {
        Exchange exchange;
        QString answer;
        bool show;
        QStringList confirmations;
        int questions;
    };
    // A Yes leads to two postings, the first with an empty confirmation. A No ends after one
    // posting, with the question itself as the answer and show false. In the last case the repeat
    // brings a refusal, which is shown without a second question.
    const Case cases[] = {
        {{{u"true"_s}}, u"true"_s, true, {QString()}, 0},
        {{{u"操作失败。"_s}}, u"操作失败。"_s, true, {QString()}, 0},
        {{{kReceivable, u"true"_s}, true}, u"true"_s, true, {QString(), u"yes"_s}, 1},
        {{{kReceivable}, false}, kReceivable, false, {QString()}, 1},
        {{{kOpeningQuestion, u"true"_s}, true}, u"true"_s, true, {QString(), u"yes"_s}, 1},
        {{{kOpeningQuestion}, false}, kOpeningQuestion, false, {QString()}, 1},
        {{{kReceivable, u"此往来客商尚未录入，请先录入再审核。"_s}, true},
         u"此往来客商尚未录入，请先录入再审核。"_s,
         true,
         {QString(), u"yes"_s},
         1},
    };
    for (const Case &c : cases) {
        const Seen seen = Audit(c.exchange);
        EXPECT_EQ(seen.outcome.answer, c.answer);
        EXPECT_EQ(seen.outcome.show, c.show) << c.answer.toStdString();
        EXPECT_EQ(seen.confirmations, c.confirmations);
        EXPECT_EQ(seen.questions, c.questions);
    }
}

} // namespace audit_exchange_test
