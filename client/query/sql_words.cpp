#include "client/query/sql_words.h"

namespace kalvo::client {

qsizetype IndexOutsideLiterals(QStringView sql, QStringView word, qsizetype from, Qt::CaseSensitivity cs)
{
    if (word.isEmpty())
        return -1;
    bool inLiteral = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (!inLiteral && i >= from && sql.mid(i).startsWith(word, cs))
            return i;
        // A quote opens or closes a literal; a doubled quote inside one closes
        // and reopens it, which leaves it open.
        if (sql[i] == u'\'')
            inLiteral = !inLiteral;
    }
    return -1;
}

bool ContainsOutsideLiterals(QStringView sql, QStringView word, Qt::CaseSensitivity cs)
{
    return IndexOutsideLiterals(sql, word, 0, cs) >= 0;
}

} // namespace kalvo::client
