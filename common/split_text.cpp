/*
 * Cuts, replaces and collects pieces of text by exact search; the returning SplitText runs the
 * filling one on a fresh list.
 */
#include "common/split_text.h"

namespace kalvo {

void SplitText(const QString &text, const QString &separator, QStringList &pieces)
{
    // Cleared before the early returns, so a reused list never keeps old pieces.
    pieces.clear();
    if (text.isEmpty())
        return;
    if (separator.isEmpty()) {
        pieces.append(text);
        return;
    }
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, start, Qt::CaseSensitive);
        if (at < 0) {
            // The rest may be empty: "a|" cut at "|" gives "a" and "".
            pieces.append(text.mid(start));
            return;
        }
        pieces.append(text.mid(start, at - start));
        // Skips the whole separator, so matches never overlap: "aaa" cut at "aa" gives "" and "a".
        start = at + separator.size();
    }
}

QStringList SplitText(const QString &text, const QString &separator)
{
    QStringList pieces;
    SplitText(text, separator, pieces);
    return pieces;
}

QString ReplaceFirst(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return text;
    const qsizetype at = text.indexOf(find, 0, Qt::CaseSensitive);
    if (at < 0)
        return text;
    return text.left(at) + replacement + text.mid(at + find.size());
}

QSet<QString> WordSet(const QString &words)
{
    const QStringList list = words.split(u' ', Qt::SkipEmptyParts);
    return {list.begin(), list.end()};
}

} // namespace kalvo
