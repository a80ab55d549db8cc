#pragma once
// One record being entered (a document header or line, a master record): the
// columns of its table in table order, typed as the zero-row packet of "select * from T where 1=0"
// gives them, each holding the text the user entered or a load copied in.
// Packing writes every column in table order as the wire's FieldValueList:
// whole numbers in decimal, floating-point numbers in the wire's number form
// (an empty one as "0" once zeroed), texts as they are.

#include "common/wire_lists.h"
#include "platform/db/column.h"

#include <optional>

namespace kalvo::db {
class Row;
}

namespace kalvo::client {

class RemoteData;

class TypedRecord
{
public:
    TypedRecord() = default;
    explicit TypedRecord(QList<db::Column> columns);
    // The empty record of `table`, typed by the server's zero-row packet.
    static TypedRecord OfTable(RemoteData &server, const QString &table);

    const QList<db::Column> &columns() const { return columns_; }
    bool has(QStringView field) const { return indexOf(field) >= 0; }
    // Whether `field` is a number column (whole or floating-point); false for a field the table lacks.
    bool isNumberField(QStringView field) const;
    // "" for a field the table does not have.
    QString text(QStringView field) const;
    // The field's text read as a number, 0 when empty or no number.
    double number(QStringView field) const;
    qint64 integer(QStringView field) const;
    // A field the table does not have is ignored.
    void setText(QStringView field, const QString &text);
    void clear();
    // Copies a stored row into the fields of the same position.
    void copyByPosition(const db::Row &row, qsizetype columnCount);

    // The first number field whose text is no number.
    std::optional<QString> fieldHoldingNoNumber() const;
    void zeroEmptyNumbers();
    // Throws db::DbError (Conversion) for a number field holding no number.
    FieldValueList pack() const;

private:
    qsizetype indexOf(QStringView field) const;
    bool isNumber(qsizetype index) const;

    QList<db::Column> columns_;
    QStringList texts_;
};

} // namespace kalvo::client
