/*
 * Turns a row set into compact JSON text and back, so that rows can travel in a string field.
 * Values are carried as text or null; column types are lost on the way.
 */
#include "client/core/window_rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kalvo::client {

QString RowsAsJson(const db::RowSet &rows)
{
    QJsonArray array;
    for (const db::Row &row : rows) {
        QJsonObject object;
        for (qsizetype c = 0; c < rows.columnCount(); ++c)
            object.insert(rows.columns()[c].name,
                          row.value(c).isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(row.text(c)));
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

db::RowSet RowsFromJson(const QString &json)
{
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
    if (array.isEmpty())
        return {};
    // QJsonObject returns its keys sorted, so columns "name", "id" come back as "id", "name". Look
    // columns up by name, not by position.
    const QStringList names = array.first().toObject().keys();
    QList<db::Column> columns;
    for (const QString &name : names)
        columns.append({name, db::ColumnType::Text});
    db::RowSet rows(columns);
    for (const QJsonValue &item : array) {
        const QJsonObject object = item.toObject();
        QVariantList values;
        for (const QString &name : names) {
            const QJsonValue value = object.value(name);
            // Only a JSON string becomes text; null, a number or a missing key becomes NULL.
            values.append(value.isString() ? QVariant(value.toString()) : QVariant());
        }
        rows.append(values);
    }
    return rows;
}

} // namespace kalvo::client
