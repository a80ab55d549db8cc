/*
 * Copies database rows into records of named texts and puts such records into the order in which
 * they were ticked.
 */
#include "client/documents/chosen_record.h"

#include "platform/db/row_set.h"

namespace kalvo::client {

QList<ChosenRecord> ChosenRecord::FromRows(const db::RowSet &rows)
{
    QList<ChosenRecord> records;
    for (const db::Row &row : rows) {
        ChosenRecord record;
        // Names are stored in lower case, so of two columns that differ only in case the later one
        // wins.
        for (qsizetype column = 0; column < rows.columnCount(); ++column)
            record.setText(rows.columns()[column].name, row.text(column));
        records.append(record);
    }
    return records;
}

QList<ChosenRecord> InTickOrder(const QList<ChosenRecord> &records, const QStringList &checkedIds)
{
    if (checkedIds.isEmpty())
        return records;
    QList<ChosenRecord> ordered;
    for (const QString &id : checkedIds) {
        // Ids are compared as exact text. The first record with the id is taken, and an id ticked
        // twice gives its record twice.
        const auto found = std::find_if(records.cbegin(), records.cend(),
                                        [&id](const ChosenRecord &record) { return record.text(u"id") == id; });
        if (found != records.cend())
            ordered.append(*found);
    }
    return ordered;
}

} // namespace kalvo::client
