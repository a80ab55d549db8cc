#pragma once
// A struct kept in the rows of a table, described once as a table of fields
// (column, member, kind): the column list of its statements, the read of a
// row into the struct and the values it writes all come from that table.
// A member reads and writes as its type says: text, a whole number, a
// floating number, or a flag (stored as "true"/"false", read as Row::flag).

#include "platform/db/row_set.h"

#include <QStringList>
#include <QVariantList>
#include <type_traits>
#include <variant>

namespace kalvo::db {

enum class FieldKind {
    Value,      // written as it is
    NullIfEmpty // text whose empty value is written as NULL
};

template <typename Struct>
struct Field {
    using Member = std::variant<QString Struct::*, int Struct::*, qint64 Struct::*, double Struct::*, bool Struct::*>;

    QStringView column;
    Member member;
    FieldKind kind = FieldKind::Value;
};

namespace detail {

template <typename Type>
Type ReadColumn(const Row &row, QStringView column)
{
    if constexpr (std::is_same_v<Type, QString>)
        return row.text(column);
    else if constexpr (std::is_same_v<Type, bool>)
        return row.flag(column);
    else if constexpr (std::is_same_v<Type, double>)
        return row.number(column);
    else
        return Type(row.integer(column));
}

template <typename Type>
QVariant ColumnValue(const Type &value, FieldKind kind)
{
    if constexpr (std::is_same_v<Type, QString>)
        return kind == FieldKind::NullIfEmpty && value.isEmpty() ? QVariant() : QVariant(value);
    else if constexpr (std::is_same_v<Type, bool>)
        return QVariant(value ? QStringLiteral("true") : QStringLiteral("false"));
    else
        return QVariant::fromValue(value);
}

template <typename Fields, typename Item>
QString JoinColumns(const Fields &fields, Item item)
{
    QStringList items;
    for (const auto &field : fields)
        items << item(field.column.toString());
    return items.join(u", ");
}

} // namespace detail

// "a, b, c": the columns in the table's order.
template <typename Fields>
QString ColumnList(const Fields &fields)
{
    return detail::JoinColumns(fields, [](const QString &column) { return column; });
}

// "a = ?, b = ?, c = ?": the assignments of an UPDATE, bound by FieldValues.
template <typename Fields>
QString Assignments(const Fields &fields)
{
    return detail::JoinColumns(fields, [](const QString &column) { return column + QStringLiteral(" = ?"); });
}

// "?, ?, ?": the placeholders of an INSERT's values, bound by FieldValues.
template <typename Fields>
QString Placeholders(const Fields &fields)
{
    return detail::JoinColumns(fields, [](const QString &) { return QStringLiteral("?"); });
}

// The struct with each member read from its column of `row`.
template <typename Struct, typename Fields>
Struct ReadFields(const Row &row, const Fields &fields)
{
    Struct read;
    for (const Field<Struct> &field : fields)
        std::visit(
            [&](auto member) {
                read.*member = detail::ReadColumn<std::remove_cvref_t<decltype(read.*member)>>(row, field.column);
            },
            field.member);
    return read;
}

// The members' values in the table's order, to bind to a statement.
template <typename Struct, typename Fields>
QVariantList FieldValues(const Struct &source, const Fields &fields)
{
    QVariantList values;
    for (const Field<Struct> &field : fields)
        std::visit([&](auto member) { values << detail::ColumnValue(source.*member, field.kind); }, field.member);
    return values;
}

} // namespace kalvo::db
