/*
 * Checks the search for a word in SQL text that skips quoted literals, where a doubled quote does
 * not end the literal. One test runs a table of texts and expected indexes; the other varies start
 * index and case.
 */
#include "client/query/sql_words.h"

#include <gtest/gtest.h>

namespace sql_words_test {

using namespace kalvo::client;

TEST(SqlWords, WordsInsideLiteralsAreNotFound)
{
    // `index` is -1 when nothing is found. In `x='a''b' left join` the literal spans 2 to 7, so
    // `left` is at 9. A word may hold a literal itself, as `='truth'` does, if it starts outside
    // one.
    struct Case {
        const char16_t *sql;
        const char16_t *word;
        qsizetype index;
    } cases[] = {
        {u"select a from t where b=1", u"where", 16},
        {u"select a from t and name like '%where%'", u"where", -1},
        {u"select a from t where x='O''Neil where' and y=1", u"where", 16},
        {u"select a from t where c like '%truth%' and (d='truth')", u"='truth'", 45},
        {u"select a from t where c='it''s' where", u"where", 16},
        {u"x='a''b' left join", u"left", 9},
        {u"'left' right", u"left", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IndexOutsideLiterals(QStringView(c.sql), QStringView(c.word)), c.index)
            << QString::fromUtf16(c.sql).toStdString();
}

TEST(SqlWords, SearchStartsAtTheGivenIndexAndMayIgnoreCase)
{
    const QString sql = u"select * from t WHERE a=1 and b='where' where"_qs;
    EXPECT_EQ(IndexOutsideLiterals(sql, u"where", 0), sql.size() - 5);
    EXPECT_EQ(IndexOutsideLiterals(sql, u"where", 0, Qt::CaseInsensitive), 16);
    // 17 is just past the W of WHERE at 16, so that match is skipped, and so is the quoted word.
    EXPECT_EQ(IndexOutsideLiterals(sql, u"where", 17, Qt::CaseInsensitive), sql.size() - 5);
    EXPECT_FALSE(ContainsOutsideLiterals(u"a='where'", u"where"));
}

} // namespace sql_words_test
