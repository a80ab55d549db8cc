#pragma once
// A statement's tokens as an engine's lexer reads them, as far as telling
// names from constants, comments and symbols needs: PostgreSQL nests block
// comments and has dollar quotes and E'…' escapes; SQLite quotes names with
// "…", […] and `…` too, and its block comments do not nest.

#include "platform/db/engine.h"

#include <QList>
#include <QString>

namespace kalvo::server {

struct SqlToken {
    enum Kind { Name, Constant, Symbol };
    Kind kind = Symbol;
    QString text;        // a name in lower case and unquoted; a symbol ("(", ".", "::" …)
    bool quoted = false; // a name written in quotes
    bool string = false; // a constant that is a string
};

// What stands for a PostgreSQL name written with Unicode escapes (U&"…"),
// which may spell any other.
inline const QString kUnicodeEscapedName = QStringLiteral("U&\"");

QList<SqlToken> SqlTokens(const QString &sql, db::Engine engine);

} // namespace kalvo::server
