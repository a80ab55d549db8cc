// The Chinese of the guides for the full-text search: a page's characters
// are separated in its text only, never in its tags or its commands, and a
// search asks for Chinese as a phrase of those characters.

#include "platform/help/search_words.h"

#include <gtest/gtest.h>

namespace search_words_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// The zero-width space shown as "|", so that the cases read.
QString Shown(QString text)
{
    return text.replace(QChar(0x200B), u'|');
}

TEST(SearchWordsTest, APagesChineseIsSeparatedInItsTextOnly)
{
    const struct {
        QString html, separated;
    } cases[] = {
        {u"<p>月底做月结存。</p>"_s, u"<p>月|底|做|月|结|存。</p>"_s},
        {u"<h2 id=\"month-end\">月结存</h2>"_s, u"<h2 id=\"month-end\">月|结|存</h2>"_s},
        // Letters and digits beside Chinese part from it; punctuation and spaces part already.
        {u"<p>用PostgreSQL保存2个帐套，“备份”。</p>"_s, u"<p>用|PostgreSQL|保|存|2|个|帐|套，“备|份”。</p>"_s},
        {u"<img alt=\"用户登录\" src=\"images/login.png\">"_s, u"<img alt=\"用户登录\" src=\"images/login.png\">"_s},
        {u"<a href=\"backup.html\">数据备份</a>"_s, u"<a href=\"backup.html\">数|据|备|份</a>"_s},
        // Commands and names are copied from the page: they stay as written.
        {u"<pre>--expect 月结存已完成</pre>后"_s, u"<pre>--expect 月结存已完成</pre>后"_s},
        {u"<code>帐套.gdb</code>的<b>帐套</b>"_s, u"<code>帐套.gdb</code>的<b>帐|套</b>"_s},
        {u"<p>PostgreSQL 15</p>"_s, u"<p>PostgreSQL 15</p>"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Shown(help::SeparateChineseCharacters(c.html)), c.separated) << c.html.toStdString();
}

TEST(SearchWordsTest, ASearchAsksForChineseAsAPhraseOfItsCharacters)
{
    const struct {
        QString input, asked;
    } cases[] = {
        {u"月结存"_s, u"\"月 结 存\""_s},
        {u"  备份　恢复 "_s, u"\"备 份\" \"恢 复\""_s},
        {u"PostgreSQL帐套 backup"_s, u"\"PostgreSQL 帐 套\" backup"_s},
        {u"\"红字反冲\""_s, u"\"红字反冲\""_s},
        {u"kalvo-cli"_s, u"kalvo-cli"_s},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(help::SearchInput(c.input), c.asked) << c.input.toStdString();
}

} // namespace search_words_test
