#pragma once
// Translating a readable condition of the query windows into SQL.
//
// A condition text is a sequence of conditions joined by "[并且]" or
// "[或者]": a field caption (optionally preceded by "("), an operator word
// in brackets ("[大于等于]" …), and a value (optionally followed by ")").
// The fields are the "查询条件" rows of the query's definition in `readset`
// of "health": `cfname` the caption, `efname` the SQL term, a term of
// "sum"/"avg" going to the HAVING text, a term of three comma-separated
// parts a lookup (key column, expression, value column in the table
// `etname` of "health"). The lens captions "屈光度" and "散光度" compare as
// numbers.
//
// A value in single quotes becomes a string literal (or the term of the field
// it names); an unquoted value must be a number, the caption of a condition
// field, or empty for "为空或为零" and "不为空", which take no value. Anything
// else (an unknown caption, operator or connector, a missing "[" or "]", an
// unquoted word, brackets that do not pair up) makes the text malformed.
//
// The value typed for each field is stored in its row's `content`; the other
// condition rows of the query are cleared.

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// Answers true and the WHERE and HAVING texts when the whole text was
// translated; false when it is malformed (the texts must then not be used).
// A failing read raises db::DbError.
bool ConditionToSql(const QString &conditionText, QString &whereText, const QString &queryName, QString &havingText,
                    db::Connection &health);

} // namespace kalvo::client
