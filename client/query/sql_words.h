#pragma once
// Searching an SQL text the query window builds for a word of its own
// ("where", the placeholder "='truth'", "left", "right") while skipping the
// quoted literals that typed values put into it: "where" typed into a
// condition is not the text's where. A match counts when it begins outside a
// literal; a doubled quote inside a literal stays inside it.

#include <QString>

namespace kalvo::client {

// The index of the first match of `word` at or after `from` that begins
// outside a literal, or -1.
qsizetype IndexOutsideLiterals(QStringView sql, QStringView word, qsizetype from = 0,
                               Qt::CaseSensitivity cs = Qt::CaseSensitive);
bool ContainsOutsideLiterals(QStringView sql, QStringView word, Qt::CaseSensitivity cs = Qt::CaseSensitive);

} // namespace kalvo::client
