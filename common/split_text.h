#pragma once
// Cutting a text at a separator, replacing the first occurrence of a text,
// and the set of the words of a list.
// Every wire format of the system is read with SplitText (through wire_lists.h).

#include <QSet>
#include <QString>
#include <QStringList>

namespace kalvo {

// Empties `pieces` and fills it with the parts of `text` between occurrences of
// `separator`, empty parts kept: n occurrences give n + 1 pieces. An empty text
// gives no piece; a text without the separator (or an empty separator) gives
// the text itself. The search is exact (no case folding).
void SplitText(const QString &text, const QString &separator, QStringList &pieces);
QStringList SplitText(const QString &text, const QString &separator);

// `text` with its first occurrence of `find` replaced by `replacement`;
// unchanged when `find` does not occur (or is empty).
QString ReplaceFirst(const QString &text, const QString &find, const QString &replacement);

// The words of a list written with spaces between them, as a set.
QSet<QString> WordSet(const QString &words);

} // namespace kalvo
