#include "client/masterdata/record_save.h"

#include "client/core/account_settings.h"
#include "client/masterdata/record_kinds.h"
#include "client/masterdata/record_rules.h"
#include "client/core/record_checks.h"
#include "client/core/remote_data.h"
#include "client/core/sql_text.h"
#include "common/category_rules.h"
#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/wire_number.h"
#include "platform/text/pinyin.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The record column a layout row fills: the key of a reference, else its field.
QString ColumnOf(const LayoutRow &row)
{
    return row.keyField();
}

SaveOutcome Refused(const QString &message, int focusOrd = -1)
{
    return {false, message, focusOrd, false};
}

// Required fields and dates, row by row in stored order.
std::optional<SaveOutcome> FieldRefusal(const RecordEntry &entry)
{
    for (const LayoutRow &row : entry.rows) {
        const QString value = entry.record.text(ColumnOf(row));
        if (row.require && value.isEmpty())
            return Refused(u"请输入"_s + row.cfname, row.ord);
        if (row.isDate())
            if (const QString refusal = DateRefusal(value, row.efname == u"birthday"); !refusal.isEmpty())
                return Refused(refusal, row.ord);
    }
    return std::nullopt;
}

// A number field holding no number is named before anything is compared or sent.
std::optional<SaveOutcome> NumberRefusal(const RecordEntry &entry)
{
    const auto field = entry.record.fieldHoldingNoNumber();
    if (!field)
        return std::nullopt;
    for (const LayoutRow &row : entry.rows)
        if (ColumnOf(row).compare(*field, Qt::CaseInsensitive) == 0)
            return Refused(u"请输入数字。"_s, row.ord);
    return Refused(u"请输入数字。"_s);
}

bool IsNumberColumn(const TypedRecord &record, const QString &column)
{
    for (const db::Column &c : record.columns())
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.type == db::ColumnType::Integer || c.type == db::ColumnType::Float;
    return false;
}

// column = value, a number compared as a number (empty as null), excluding the record itself.
QString SameValue(const RecordEntry &entry, const QString &column)
{
    const QString value = entry.record.text(column).trimmed();
    QString test;
    if (!IsNumberColumn(entry.record, column))
        test = column + u'=' + SqlText(entry.record.text(column));
    else if (value.isEmpty())
        test = column + u" is null"_s;
    else
        test = column + u'=' + FormatWireNumber(ParseWireNumber(value).value_or(0));
    return u'(' + test + u" and id<>"_s + QString::number(entry.recordId) + u')';
}

bool AnyRow(RemoteData &server, const RecordEntry &entry, const QStringList &tests, const QString &joiner)
{
    if (tests.isEmpty())
        return false;
    const QString sql = u"select id from "_s + entry.tableName + u" where "_s + tests.join(joiner);
    return !server.open(DataSetProvider1, sql).isEmpty();
}

// The key fields together, and each unique value alone, must not repeat another
// record. An automatic number is only a preview: the server stores a number no
// record holds.
std::optional<SaveOutcome> DuplicateRefusal(const RecordEntry &entry, RemoteData &server)
{
    QStringList keyTests;
    QStringList uniqueTests;
    for (const LayoutRow &row : entry.rows) {
        const QString column = ColumnOf(row);
        if (entry.autoNumbered && column == u"number")
            continue;
        if (row.ifkey)
            keyTests.append(SameValue(entry, column));
        if (row.ifonly && !entry.record.text(column).isEmpty())
            uniqueTests.append(SameValue(entry, column));
    }
    if (AnyRow(server, entry, keyTests, u" and "_s) || AnyRow(server, entry, uniqueTests, u" or "_s))
        return Refused(u"此"_s + EntryStem(entry.entryName) + u"已经录入。"_s);
    return std::nullopt;
}

// A partner named like another one is saved only when the user agrees.
bool PartnerNameAccepted(const RecordEntry &entry, RemoteData &server, const Confirm &confirm)
{
    if (!IsPartnerKind(entry.entryName))
        return true;
    const QString name = entry.record.text(u"name");
    const QString sql =
        u"select id from customer where name="_s + SqlText(name) + u" and id<>"_s + QString::number(entry.recordId);
    if (server.open(DataSetProvider1, sql).isEmpty())
        return true;
    return confirm(u"已存在名叫【"_s + name + u"】的客户。是否继续保存数据。"_s);
}

bool IsLensKind(const QString &entryName)
{
    return entryName == u"镜片录入" || entryName == u"隐形眼镜录入";
}

// Lens powers, the kind's default category and the kind's category rule.
std::optional<SaveOutcome> CategoryRefusals(RecordEntry &entry)
{
    TypedRecord &record = entry.record;
    if (IsLensKind(entry.entryName))
        if (const QString refusal = LensPowerRefusal(record.text(u"qgd"), record.text(u"sgd")); !refusal.isEmpty())
            return Refused(refusal);
    if (record.text(u"class").isEmpty())
        record.setText(u"class", DefaultCategory(entry.entryName));
    if (const QString refusal = CategoryRefusal(entry.entryName, record.text(u"class")); !refusal.isEmpty())
        return Refused(refusal);
    return std::nullopt;
}

// What every kind fills by itself: "/其它" for no category, a store's fixed
// class, a pick-list entry's list.
void FillFixedColumns(RecordEntry &entry)
{
    TypedRecord &record = entry.record;
    if (record.text(u"class").isEmpty())
        record.setText(u"class", u"/其它"_s);
    if (entry.entryName == u"分店仓库录入")
        record.setText(u"class", u"1"_s);
    if (entry.tableName.compare(u"systemparam", Qt::CaseInsensitive) == 0) {
        record.setText(u"mkey", u"数据字典"_s);
        record.setText(u"pname", EntryStem(entry.entryName));
    }
}

// The opening amount of a lending record: the quantity at the cost typed.
std::optional<SaveOutcome> FillOpeningAmount(RecordEntry &entry, const QString &costText)
{
    if (!IsOpeningLendingKind(entry.entryName))
        return std::nullopt;
    if (costText.trimmed().isEmpty())
        return SaveOutcome{false, u"请输入成本单价。"_s, -1, true};
    if (!ParseWireNumber(costText))
        return SaveOutcome{false, u"请输入数字。"_s, -1, true};
    ComputeOpeningAmount(entry, costText);
    return std::nullopt;
}

// Gross pay is the sum of the items added, deductions of the items deducted.
// Column names may come back in lower case from the database, so the item
// marks are matched without regard to case.
void FillPayTotals(RecordEntry &entry)
{
    if (entry.entryName != u"工资录入")
        return;
    double payable = 0;
    double deducted = 0;
    for (const db::Column &column : entry.record.columns()) {
        if (column.name.contains(u"ABCYF", Qt::CaseInsensitive))
            payable += entry.record.number(column.name);
        else if (column.name.contains(u"ABCYK", Qt::CaseInsensitive))
            deducted += entry.record.number(column.name);
    }
    entry.record.setText(u"yfmoney", FormatWireNumber(payable));
    entry.record.setText(u"ykmoney", FormatWireNumber(deducted));
    entry.record.setText(u"sfmoney", FormatWireNumber(payable - deducted));
}

// A goods name changed since its spelling was made gets its spelling anew.
void FillSpelling(RecordEntry &entry)
{
    if (!IsGoodsKind(entry.entryName, true) || !entry.record.has(u"spelling"))
        return;
    const QString name = entry.record.text(u"name");
    if (name == entry.spelledName)
        return;
    entry.record.setText(u"spelling", text::PinyinInitials(name));
    entry.spelledName = name;
}

// The server keeps a number sent empty on a change, so a number emptied since
// the load is sent as 0; a new record sends every empty number as 0.
void ZeroEmptiedNumbers(RecordEntry &entry)
{
    if (entry.adding()) {
        entry.record.zeroEmptyNumbers();
        return;
    }
    for (const QString &field : entry.numbersLoaded)
        if (entry.record.text(field).trimmed().isEmpty())
            entry.record.setText(field, u"0"_s);
}

QString StoreOnServer(const RecordEntry &entry, RemoteData &server)
{
    const QString key = entry.adding() ? u"0"_s : QString::number(entry.recordId);
    const QString data1 = entry.record.pack().toWire();
    if (IsOpeningLendingKind(entry.entryName))
        return server.call(u"writebegininfo"_s, {entry.entryName, entry.entryAction, key, data1, QString()});
    return server.call(u"writeBaseinfo"_s, {entry.entryName, entry.entryAction, key, data1,
                                            entry.autoNumbered ? reply::kTrue : reply::kFalse});
}

// A retail customer's preview is made anew from the counter as it stands now.
void RenumberRetailCustomer(RecordEntry &entry, RemoteData &server)
{
    if (entry.entryName != u"零售客户录入" || !entry.adding() || !entry.autoNumbered)
        return;
    entry.numberCounter = AccountSettings(server).numberingCounter(NumberingOf(entry.entryName).counter);
    entry.record.setText(u"number",
                         PreviewUntakenNumber(server, entry.tableName, entry.numberPrefix, entry.numberCounter));
}

} // namespace

SaveOutcome SaveRecord(RecordEntry &entry, const QString &costText, RemoteData &server, const Confirm &confirm)
{
    RenumberRetailCustomer(entry, server);
    if (auto refusal = FieldRefusal(entry))
        return *refusal;
    if (auto refusal = NumberRefusal(entry))
        return *refusal;
    if (auto refusal = DuplicateRefusal(entry, server))
        return *refusal;
    if (!PartnerNameAccepted(entry, server, confirm))
        return {};
    if (auto refusal = CategoryRefusals(entry))
        return *refusal;
    FillFixedColumns(entry);
    if (entry.adding())
        entry.record.setText(u"id", u"0"_s);
    if (auto refusal = FillOpeningAmount(entry, costText))
        return *refusal;
    FillPayTotals(entry);
    FillSpelling(entry);
    ZeroEmptiedNumbers(entry);

    const QString reply = StoreOnServer(entry, server);
    if (const auto id = ParseWireInteger(reply)) {
        entry.recordId = *id;
        return {true};
    }
    return Refused(reply == reply::kFalse || reply.isEmpty() ? reply::kFailed : reply);
}

void ComputeOpeningAmount(RecordEntry &entry, const QString &costText)
{
    const std::optional<LendingColumns> lending = OpeningLendingColumns(entry.entryName);
    if (!lending)
        return;
    const std::optional<double> cost = ParseWireNumber(costText);
    entry.record.setText(lending->amount,
                         cost ? FormatWireNumber(entry.record.number(lending->quantity) * *cost) : QString());
}

} // namespace kalvo::client
