/*
 * Checks the helpers that split text at a separator, replace the first match of a text and collect
 * words into a set. They treat emptiness differently: splitting keeps empty pieces between
 * separators, while the word set drops them.
 */
#include "common/split_text.h"

#include <gtest/gtest.h>

namespace split_text_test {

using kalvo::ReplaceFirst;
using kalvo::SplitText;
using kalvo::WordSet;

// Empty text gives no pieces at all, but a lone separator gives two empty ones. An empty separator
// leaves the text whole, and matching respects case.
TEST(SplitText, PiecesBetweenSeparators)
{
    struct Case {
        QString text, separator;
        QStringList pieces;
    } cases[] = {
        {"", "|", {}},
        {"", "", {}},
        {"abc", "|", {"abc"}},
        {"abc", "", {"abc"}},
        {"a|", "|", {"a", ""}},
        {"|", "|", {"", ""}},
        {"|a", "|", {"", "a"}},
        {"a||b", "|", {"a", "", "b"}},
        {"x=^=1|^|y=^=2", "|^|", {"x=^=1", "y=^=2"}},
        {"A|a", "a", {"A|", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitText(c.text, c.separator), c.pieces) << c.text.toStdString();
}

// This overload fills the caller's list; earlier contents must not survive.
TEST(SplitText, ReplacesWhatTheListHeld)
{
    QStringList pieces{"old", "items"};
    SplitText("a|b", "|", pieces);
    EXPECT_EQ(pieces, (QStringList{"a", "b"}));
}

// A placeholder used twice needs two calls: the first leaves the second :rq1 in place.
TEST(ReplaceFirst, OnlyTheFirstOccurrence)
{
    EXPECT_EQ(ReplaceFirst("rq>=:rq1 and rq<=:rq1", ":rq1", "'2026-01-01'"), "rq>='2026-01-01' and rq<=:rq1");
    EXPECT_EQ(ReplaceFirst("where rq=:rq2", ":rq2", "'x'"), "where rq='x'");
    EXPECT_EQ(ReplaceFirst("no placeholder.", ":rq1", "x"), "no placeholder.");
    EXPECT_EQ(ReplaceFirst("", ":rq1", "x"), "");
}

TEST(WordSet, TheWordsBetweenSpacesOnceEach)
{
    EXPECT_EQ(WordSet("借进查询  借出查询 借进查询 "), (QSet<QString>{"借进查询", "借出查询"}));
    EXPECT_TRUE(WordSet("").isEmpty());
}

} // namespace split_text_test
