/*
 * Writes opening balances, along two paths chosen by whether the entry has a setter. With a
 * setter, a short list of amounts is parsed and set on an existing row; without one, a lending
 * record is added or changed from a field list. The entry point finds the entry and checks its
 * right before either path starts. Both paths copy the record before changing it and hand the old
 * and new states to StoreWithOpenings in one write transaction.
 */
#include "server/writers/opening_balances.h"

#include "common/partner_classes.h"
#include "common/replies.h"
#include "common/wire_lists.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/remote/remote_error.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/balance_columns.h"
#include "server/writers/operator_scope.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kBorrowedEntry = u"期初借进商品录入"_s;
const QString kLentEntry = u"期初借出商品录入"_s;

// Sets the opening columns of `record` from the amounts of `pstring`; false
// when the record takes none of them.
using OpeningSetter = bool (*)(Record &record, const QList<double> &amounts);

// An opening entry: the right of its menu item, and either the amounts that
// "修改" sets on a row of `table`, or (no setter) lending records that the
// record editor adds and changes.
struct OpeningEntry {
    QString entryName;
    QString right;
    // Left empty for lending entries, whose table is taken from the settings.
    QString table;
    // How many items the amount list must hold; the setters index into it without checking.
    int amounts = 0;
    // Null marks a lending entry, and Writebegininfo picks the path by it.
    OpeningSetter set = nullptr;
};

// Takes a quantity and a value per unit and stores the total: items 10 and 2.5 give qckcnumber 10
// and qckcmoney 25.
bool SetOpeningStock(Record &stock, const QList<double> &amounts)
{
    stock.set(u"qckcnumber", amounts[0]);
    stock.set(u"qckcmoney", amounts[0] * amounts[1]);
    return true;
}

// Items: the receivable side, then the payable side; a supplier keeps the
// difference as payable, a customer as receivable.
bool SetOpeningDebts(Record &partner, const QList<double> &amounts)
{
    // With items 100 and 30, a supplier gets a payable of -70 and a customer a receivable of 70.
    // The sign is kept, so one column can show a balance in either direction.
    const PartnerClass partnerClass = PartnerClassOf(partner.text(u"class"));
    const bool supplier = partnerClass == PartnerClass::Supplier;
    const bool customer = IsCustomer(partnerClass);
    if (supplier)
        partner.set(u"qcyfmoney", amounts[1] - amounts[0]);
    if (customer)
        partner.set(u"qcysmoney", amounts[0] - amounts[1]);
    return supplier || customer;
}

bool SetOpeningSpending(Record &customer, const QList<double> &amounts)
{
    customer.set(u"qcxfmoney", amounts[0]);
    customer.set(u"qcjf", amounts[1]);
    return true;
}

bool SetOpeningSubject(Record &subject, const QList<double> &amounts)
{
    subject.set(u"qcmoney", amounts[0]);
    return true;
}

// The opening entry of that name, or nullptr.
const OpeningEntry *FindOpeningEntry(const QString &entryName)
{
    // Static, so the pointer returned below outlives the call. The two lending entries leave
    // table, amounts and setter at their defaults.
    static const QList<OpeningEntry> entries = {
        {u"期初库存商品录入"_s, u"期初库存商品录入权限"_s, u"storegoods"_s, 2, SetOpeningStock},
        {u"期初应收应付款录入"_s, u"期初应收应付录入权限"_s, u"customer"_s, 2, SetOpeningDebts},
        {u"期初客户消费金额录入"_s, u"期初客户消费金额消费积分录入权限"_s, u"customer"_s, 2, SetOpeningSpending},
        {u"现金银行期初录入"_s, u"期初现金银行录入权限"_s, u"subject"_s, 1, SetOpeningSubject},
        {u"固定资产期初录入"_s, u"期初固定资产录入权限"_s, u"subject"_s, 1, SetOpeningSubject},
        {u"待摊费用期初录入"_s, u"期初待摊费用录入权限"_s, u"subject"_s, 1, SetOpeningSubject},
        {kBorrowedEntry, u"期初借进商品录入权限"_s},
        {kLentEntry, u"期初借出商品录入权限"_s},
    };
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const OpeningEntry &entry) { return entry.entryName == entryName; });
    return found == entries.end() ? nullptr : &*found;
}

QList<double> AmountsOf(const QStringList &items)
{
    QList<double> amounts;
    for (const QString &item : items) {
        // One unreadable item throws and drops the whole list; this happens before a transaction
        // is opened, so nothing is half written.
        const auto amount = ParseWireNumber(item);
        if (!amount)
            throw remote::RemoteError(remote::ErrorKind::ServerError, u"“%1”不是有效的数字。"_s.arg(item));
        amounts << *amount;
    }
    return amounts;
}

QString SetOpeningAmount(Tglasses &session, const OpeningEntry &entry, const QString &key, const QString &pstring)
{
    const QStringList items = ReadPipeList(pstring);
    // An exact match is required: a single item for opening stock would leave amounts[1] out of
    // range in the setter.
    if (items.size() != entry.amounts)
        return reply::kFalse;
    const QList<double> amounts = AmountsOf(items);
    const auto id = ParseWireInteger(key);
    if (!id)
        return reply::kFalse;
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        auto record = Record::Find(db, entry.table, *id);
        if (!record)
            Refuse(reply::kFalse);
        RefuseOutsideScope(OperatorScope::Of(session).storesRefusal(*record)); // a stock row's store
        const Record before = *record;
        // Leaves before the store call, so the record stays as it was, and the client gets an
        // empty reply instead of "false".
        if (!entry.set(*record, amounts))
            return QString(); // a partner that is neither customer nor supplier
        StoreWithOpenings(db, before, *record);
        return reply::kTrue;
    });
}

// Lending records: no negative opening quantity, one record per partner and goods.
void CheckLendingRecord(db::Connection &db, const QString &entryName, const Record &record)
{
    // Each entry checks its own column only; a negative quantity in the other one is not refused
    // here.
    if (entryName == kBorrowedEntry && record.number(u"qcjjnumber") < 0)
        Refuse(u"借进数量不能小于零。"_s);
    if (entryName == kLentEntry && record.number(u"qcjcnumber") < 0)
        Refuse(u"借出数量不能小于零。"_s);
    // The table comes from the settings, and the query below fits only the columns of goodsinout.
    if (record.table().compare(u"goodsinout"_s, Qt::CaseInsensitive) != 0)
        return;
    // The record's own id is left out, or changing record 7 without touching its partner or goods
    // would find record 7 itself as a twin.
    const db::RowSet twins =
        db.query(u"SELECT id FROM goodsinout WHERE customerid = ? AND goodsid = ? AND id <> ?"_s,
                 {record.integer(u"customerid"), record.integer(u"goodsid"), record.integer(u"id")});
    if (!twins.isEmpty())
        Refuse(reply::kFalse);
}

// "添加" and "修改" of a lending record.
QString WriteOpeningRecord(Tglasses &session, const QString &entryName, bool isNew, const QString &keyText,
                           const QString &data1)
{
    const QString table = EntryTables(session.settings(), entryName, kMainTable);
    // A new record has no key yet, so the key text is ignored and 0 merely marks the key as
    // present; the real id is drawn inside the transaction.
    const auto key = isNew ? std::optional<qint64>(0) : ParseWireInteger(keyText);
    if (table.isEmpty() || !key)
        return reply::kFalse;
    const FieldValueList values = FieldValueList::fromWire(data1);
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        auto record = isNew ? std::optional<Record>(Record::New(db, table)) : Record::Find(db, table, *key);
        if (!record)
            Refuse(reply::kFalse);
        const Record before = *record;
        ApplyFieldValues(*record, values, RecordEditorRules(table, isNew));
        const qint64 id = isNew ? db::NextTableId(db, table) : *key;
        // Set after the field values, so they cannot redirect the write, and before
        // CheckLendingRecord, whose twin query needs the final id.
        record->set(u"id", id);
        if (isNew)
            record->zeroEmptyNumbers();
        CheckLendingRecord(db, entryName, *record);
        StoreWithOpenings(db, before, *record);
        // Adding answers with the new id, changing with the key text just as the client sent it.
        return isNew ? reply::Id(id) : keyText;
    });
}

} // namespace

QString Writebegininfo(Tglasses &session, const QStringList &args)
{
    const QString &entryName = args[0], &dotype = args[1], &key = args[2];
    const OpeningEntry *entry = FindOpeningEntry(entryName);
    const bool lending = entry && !entry->set;
    // Adding under an unknown entry name also ends here with "false", whereas changing under one
    // falls to the next test and gets an empty reply.
    if (dotype == kAdd && !lending)
        return reply::kFalse; // only lending records are added
    if (!entry || (dotype != kAdd && dotype != kChange))
        return {};
    if (!session.HasRight(entry->right))
        return reply::kNoRight;
    // The two paths read different arguments: lending records take the field list in args[3],
    // amounts the pipe list in args[4].
    if (lending)
        return WriteOpeningRecord(session, entryName, dotype == kAdd, key, args[3]);
    return SetOpeningAmount(session, *entry, key, args[4]);
}

} // namespace kalvo::server
