/*
 * Reads the record editor's layout and brings a RecordEntry to its starting state, either as a new
 * record or as a stored one. PrepareNewRecord clears the record, writes the caller's values and
 * then applies the layout rows' defaults, so a default can replace a caller's value. LoadRecord
 * copies the stored row and keeps what later comparisons need. Both expect the entry's table name
 * to be set, and PrepareNewRecord also its name and layout rows.
 */
#include "client/masterdata/record_preparation.h"

#include "client/core/account_settings.h"
#include "client/masterdata/record_kinds.h"
#include "client/masterdata/system_settings.h"
#include "client/core/record_checks.h"
#include "client/core/remote_data.h"
#include "client/core/sql_text.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/settings_row.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kLastValue = u"上一次的值"_s;
const QString kWorkDate = u"当前日期"_s;
const QString kAutoNumber = u"自动编号"_s;

// The table's most recently created record, by its "标识" counter; none without one.
db::RowSet LastRecord(RemoteData &server, const SystemSettings &settings, const QString &table)
{
    // Without a whole number here no query is sent, and the empty set makes "last value" defaults
    // come out empty.
    const auto lastId = ParseWireInteger(settings.value(u"标识"_s, table));
    if (!lastId)
        return {};
    return server.open(DataSetProvider1, u"select * from "_s + table + u" where id="_s + QString::number(*lastId));
}

// Writes one row's default into its key field. The three reserved words are tested first, then a
// lookup in another table, and what remains is taken literally. An empty default writes nothing,
// so a value set by ApplyCaller survives it.
void ApplyDefault(RecordEntry &entry, const LayoutRow &row, const db::RowSet &last, RemoteData &server,
                  const NewRecordContext &context, const NumberDefault &number)
{
    TypedRecord &record = entry.record;
    const QString column = row.keyField();
    if (row.def == kLastValue) {
        // A missing record or column writes empty text rather than leaving the field alone.
        const bool found = !last.isEmpty() && last.columnIndex(column) >= 0;
        record.setText(column, found ? last.first().text(column) : QString());
    } else if (row.def == kWorkDate) {
        record.setText(column, context.workDate);
    } else if (row.def == kAutoNumber) {
        record.setText(column, number.number);
        // The flag is set only when a layout row asks for the number, so a numbered kind without
        // such a row is not marked as automatically numbered.
        entry.autoNumbered = number.autoNumbered;
    } else if (!row.def.isEmpty() && row.hasTriple()) {
        // The default is the text people see, so it is looked up in the display column and the id
        // of the first match is stored. With no match the field keeps what it had.
        const db::RowSet found = server.open(DataSetProvider3, u"select * from "_s + row.etname + u" where "_s +
                                                                   row.displayField() + u"="_s + SqlText(row.def));
        if (!found.isEmpty() && found.columnIndex(row.idField()) >= 0)
            record.setText(column, found.first().text(row.idField()));
    } else if (!row.def.isEmpty()) {
        record.setText(column, row.def);
    }
}

// Only pay records and customer case records take values from the caller; other kinds pass through
// unchanged.
void ApplyCaller(RecordEntry &entry, const NewRecordContext &context)
{
    if (entry.entryName == u"工资录入") {
        entry.record.setText(u"nf", context.payYear);
        entry.record.setText(u"yf", context.payMonth);
    } else if (entry.entryName == u"客户病历录入") {
        // "12:A7:Li" gives customer id 12, number "A7" and name "Li". Missing pieces become empty
        // text, an id that is no number becomes 0, and anything after a third colon is dropped.
        const QStringList pieces = context.customerInfo.split(u':');
        entry.record.setText(u"customerid", QString::number(pieces.value(0).toLongLong()));
        entry.record.setText(u"number", pieces.value(1));
        entry.record.setText(u"name", pieces.value(2));
    }
}

} // namespace

QList<LayoutRow> InOrdOrder(QList<LayoutRow> rows)
{
    // The stable sort keeps rows of equal `ord` in their stored order. The list is taken by value,
    // so the caller's own order is untouched.
    std::stable_sort(rows.begin(), rows.end(), [](const LayoutRow &a, const LayoutRow &b) { return a.ord < b.ord; });
    return rows;
}

RecordLayout ReadRecordLayout(db::Connection &health, const QString &entryName)
{
    RecordLayout layout;
    // The row with the lowest id names the table; without one the name stays empty and the fields
    // are still read.
    const db::RowSet table =
        health.query(u"SELECT etname FROM writeset WHERE wname = ? AND setname = '主表名' ORDER BY id"_s, {entryName});
    layout.tableName = table.isEmpty() ? QString() : table.first().text(u"etname");
    for (const db::Row &row : health.query(u"SELECT * FROM writeset WHERE wname = ? AND setname = '主表字段' "
                                           "AND ifw = 'true' AND cfname <> '' ORDER BY id"_s,
                                           {entryName})) {
        layout.rows.append(LayoutRow::FromRow(row));
        // Only the exact text "false" counts, not an empty or differently written value. The set
        // holds the row's `ord`, read from the row just appended.
        if (row.text(u"readonly") == u"false")
            layout.keyClearing.insert(layout.rows.last().ord);
    }
    return layout;
}

NumberDefault DefaultNumber(const QString &entryName, const SystemSettings &settings)
{
    const NumberingRows numbering = NumberingOf(entryName);
    // A kind without numbering still gets a preview, made from no prefix and counter 0, but with
    // the flag off.
    if (!numbering.numbered())
        return {PreviewNumber({}, 0), false, {}, 0};
    NumberDefault number;
    number.autoNumbered = true;
    number.prefix = settings.value(kNumberingGroup, numbering.prefix);
    number.counter = db::SettingWholeNumber(numbering.counter, settings.value(kNumberingGroup, numbering.counter));
    number.number = PreviewNumber(number.prefix, number.counter);
    return number;
}

void PrepareNewRecord(RecordEntry &entry, RemoteData &server, const SystemSettings &settings,
                      const NewRecordContext &context)
{
    entry.recordId = 0;
    // Fetched once for the whole record, then shared by the rows that default to the last value.
    const db::RowSet last = LastRecord(server, settings, entry.tableName);
    entry.record.clear();
    ApplyCaller(entry, context);
    NumberDefault number = DefaultNumber(entry.entryName, settings);
    // The plain preview is replaced by one checked against the table. Kinds without numbering skip
    // that call.
    if (number.autoNumbered)
        number.number = PreviewUntakenNumber(server, entry.tableName, number.prefix, number.counter);
    entry.numberPrefix = number.prefix;
    entry.numberCounter = number.counter;
    // Reset before the defaults run, because ApplyDefault touches the flag only for an automatic
    // number row and a reused entry would otherwise keep its old one.
    entry.autoNumbered = false;
    // If two rows write the same field, the one with the higher `ord` wins.
    for (const LayoutRow &row : InOrdOrder(entry.rows))
        ApplyDefault(entry, row, last, server, context, number);
}

bool LoadRecord(RecordEntry &entry, RemoteData &server)
{
    const db::RowSet stored = server.open(DataSetProvider1, u"select * from "_s + entry.tableName + u" where id="_s +
                                                                QString::number(entry.recordId));
    // Cleared before the result is tested, so a record that is not found leaves an empty entry and
    // false, not the previous record's values.
    entry.record.clear();
    entry.autoNumbered = false;
    if (stored.isEmpty())
        return false;
    // Values are matched by position, not by name as in RecordEntry::load, so the record's columns
    // must be in the order in which `select *` returns the table's.
    entry.record.copyByPosition(stored.first(), stored.columnCount());
    entry.spelledName = entry.record.text(u"name");
    entry.numbersLoaded.clear();
    // Read from the record after the copy. Text of spaces alone counts as empty here.
    for (const db::Column &column : entry.record.columns())
        if (column.type == db::ColumnType::Float && !entry.record.text(column.name).trimmed().isEmpty())
            entry.numbersLoaded.insert(column.name);
    // Kept apart from the record, so the loaded quantity and amount stay known after the fields
    // are edited.
    if (const std::optional<LendingColumns> lending = OpeningLendingColumns(entry.entryName)) {
        entry.oldQuantity = entry.record.number(lending->quantity);
        entry.oldAmount = entry.record.number(lending->amount);
    }
    return true;
}

} // namespace kalvo::client
