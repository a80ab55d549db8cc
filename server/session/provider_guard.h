#pragma once
// What the dataset providers accept of a client's SQL: one statement (a final
// ";" and blanks allowed); reads are SELECTs; writes are INSERT, UPDATE or
// DELETE; no DDL or other commands; nothing that names `f_password`; no write
// that names `userright` or `rightinfo` (those change only through server
// methods). Literals, quoted names and comments are read as SQL reads them.

#include <QString>
#include <QStringList>

namespace kalvo::server {

enum class SqlUse { Read, Write };

// An empty text when `sql` may be run for `use`, else the reason it may not.
QString RefusalOf(const QString &sql, SqlUse use);

// The words of `sql` in lower case (keywords and names, quoted names unquoted),
// leaving out literals and comments; `statements` receives the number of
// statements (text after a ";" that is not only blanks and comments).
QStringList SqlWords(const QString &sql, int *statements = nullptr);

// The protected tables and column of the providers.
bool IsProtectedTable(const QString &table);
bool IsPasswordColumn(const QString &column);

} // namespace kalvo::server
