/*
 * One rule, Separated, decides where text is cut, both for the pages as they are built and for the
 * words of a query. Since both are cut at the same places, the phrase that SearchInput asks for
 * matches the words the index holds. A change to the rule therefore needs the pages built and
 * indexed again.
 */
#include "platform/help/search_words.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::help {
namespace {

constexpr QChar kZeroWidthSpace(0x200B);

bool IsChinese(QChar c)
{
    // Chinese punctuation such as "，" belongs to the common script, not to Han, and so does not
    // count.
    return c.script() == QChar::Script_Han && c.isLetter();
}

// Whether two neighbours of the text are cut into two words of the search.
bool Separated(QChar left, QChar right)
{
    // In "库A1" the cut falls between "库" and "A", and none between "A" and "1". Beside punctuation
    // none is needed, as it ends a word by itself.
    return left.isLetterOrNumber() && right.isLetterOrNumber() && (IsChinese(left) || IsChinese(right));
}

// The text of a page between tags, separated.
QString SeparatedText(QStringView text)
{
    QString separated;
    // At most one separator goes before each character, so twice the length is enough.
    separated.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && Separated(text[i - 1], text[i]))
            separated += kZeroWidthSpace;
        separated += text[i];
    }
    return separated;
}

struct Tag {
    QString name; // lower case
    bool closing = false;
};

// The tag that starts at `html[at]` ('<').
Tag TagAt(QStringView html, qsizetype at)
{
    qsizetype i = at + 1;
    const bool closing = i < html.size() && html[i] == u'/';
    if (closing)
        ++i;
    const qsizetype start = i;
    while (i < html.size() && html[i].isLetterOrNumber())
        ++i;
    // "</Code>" gives "code" and closing; a comment or a doctype gives an empty name, which
    // matches no tag.
    return {html.mid(start, i - start).toString().toLower(), closing};
}

} // namespace

QString SeparateChineseCharacters(const QString &html)
{
    QString out;
    out.reserve(html.size() * 2);
    int keptAsIs = 0; // depth of <pre> and <code>
    qsizetype i = 0;
    while (i < html.size()) {
        if (html[i] == u'<') {
            const qsizetype end = html.indexOf(u'>', i);
            // A '<' that is never closed takes the rest of the page as its tag, which is copied
            // unchanged.
            const qsizetype next = end < 0 ? html.size() : end + 1;
            const Tag tag = TagAt(html, i);
            // A depth and not a flag, since <pre> often holds <code>: after "<pre><code></code>"
            // it is still 1. A stray closing tag stops at 0; below that, the next <pre> would not
            // be recognised.
            if (tag.name == u"pre" || tag.name == u"code")
                keptAsIs = std::max(0, keptAsIs + (tag.closing ? -1 : 1));
            out += QStringView(html).mid(i, next - i);
            i = next;
            continue;
        }
        qsizetype next = html.indexOf(u'<', i);
        if (next < 0)
            next = html.size();
        const QStringView text = QStringView(html).mid(i, next - i);
        out += keptAsIs > 0 ? text.toString() : SeparatedText(text);
        i = next;
    }
    return out;
}

QString SearchInput(const QString &input)
{
    QStringList words = input.simplified().split(u' ', Qt::SkipEmptyParts);
    for (QString &word : words) {
        // A word with a quote of its own goes through as typed, since another pair around it would
        // break up the phrase.
        if (word.contains(u'"') || std::none_of(word.cbegin(), word.cend(), IsChinese))
            continue;
        // "A4纸张" becomes "A4 纸 张" in quotes: the cuts turn into spaces, and the quotes keep the
        // parts side by side.
        word = u'"' + SeparatedText(word).replace(kZeroWidthSpace, u' ') + u'"';
    }
    return words.join(u' ');
}

} // namespace kalvo::help
