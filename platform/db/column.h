#pragma once
// Column types as the data layer and the wire know them, and the conversion
// of a text into a column's value (fixed C locale, before binding).

#include <QList>
#include <QString>
#include <QVariant>

class QMetaType;

namespace kalvo::db {

enum class ColumnType { Integer, Float, Text, Date, Blob };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    bool operator==(const Column &) const = default;
};

ColumnType ColumnTypeOf(QMetaType type);
QString ColumnTypeName(ColumnType type);

// Index of the first column named `name` without regard to case, or -1.
qsizetype FindColumn(const QList<Column> &columns, QStringView name);

// The value to bind for `text` in a column of `type`: an empty text is NULL
// for numbers; a number must read as one in the C locale (an integer column
// takes whole numbers only). Throws DbError (Conversion) otherwise.
QVariant ValueFromText(const QString &text, ColumnType type, QStringView columnName = {});

// Typed NULL for binding.
QVariant NullOf(ColumnType type);

} // namespace kalvo::db
