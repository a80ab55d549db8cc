/*
 * Adds or changes one master-data record from the client's field list and passes deletions on. The
 * entry point resolves the table and checks the entry's right once; adding and changing then run
 * in a write transaction that applies the values, settles the category, checks the right for the
 * resulting class and stores the record with its openings. Adding also assigns the id and number
 * and creates stock rows for goods and stores.
 */
#include "server/writers/master_data_writer.h"

#include "common/category_rules.h"
#include "common/replies.h"
#include "common/wire_lists.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/balance_columns.h"
#include "server/writers/entry_groups.h"
#include "server/writers/master_data_delete.h"
#include "server/writers/master_data_rights.h"
#include "server/writers/stock_rows.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// A retail customer's member level is written only by operators who hold the right.
FieldRules RulesFor(Tglasses &session, const QString &entryName, const QString &table, bool isNew)
{
    FieldRules rules = RecordEditorRules(table, isNew);
    if (entryName == kRetailCustomerEntry && !session.HasRight(u"会员级别修改权限"_s))
        rules.kept << u"hyjb"_s;
    return rules;
}

// Gives a record without a category its kind's default one and refuses a
// category that breaks the kind's rule, with the record editor's message.
void CheckCategory(const QString &entryName, Record &record)
{
    if (!record.has(u"class"))
        return;
    // The default is filled in before the rule is checked, so it has to satisfy the rule too.
    if (const QString fallback = DefaultCategory(entryName); record.text(u"class").isEmpty() && !fallback.isEmpty())
        record.set(u"class", fallback);
    if (const QString refusal = CategoryRefusal(entryName, record.text(u"class")); !refusal.isEmpty())
        Refuse(refusal);
}

// Refuses a record that the operator's rights do not cover as it stands.
void CheckRecordRight(Tglasses &session, const QString &entryName, const Record &record)
{
    if (!MayWriteRecord(session, entryName, record))
        Refuse(reply::kNoRight);
}

QString AddMasterRecord(Tglasses &session, const QString &entryName, const QString &table, const FieldValueList &values,
                        bool autoNumber)
{
    if (table.isEmpty())
        return reply::kFalse;
    const FieldRules rules = RulesFor(session, entryName, table, true);
    const EntryGroup group = EntryGroupOf(entryName);
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        const QString kind = NumberKindOf(entryName);
        // Drawn inside the transaction, and only for entries that have a numbering kind.
        const QString number = autoNumber && !kind.isEmpty() ? db::NextUnusedAutoNumber(db, kind, table) : QString();
        const qint64 id = db::NextTableId(db, table);
        Record record = Record::New(db, table);
        // Copied before the client's values go in, so that StoreWithOpenings receives the blank
        // record and the filled one side by side.
        const Record before = record;
        ApplyFieldValues(record, values, rules);
        CheckCategory(entryName, record);
        // Has to follow CheckCategory, which may have just set the class that decides which
        // partner right is needed.
        CheckRecordRight(session, entryName, record);
        // Set after the client's values, so the drawn number replaces one that was sent along.
        if (autoNumber && record.has(u"number"))
            record.set(u"number", number);
        record.set(u"id", id);
        record.zeroEmptyNumbers();
        StoreWithOpenings(db, before, record);
        // Runs after the record is stored and uses its new id. Service items match neither branch
        // and get no stock rows.
        if (group == EntryGroup::Goods)
            AddStockRowsForGoods(db, id);
        else if (group == EntryGroup::Store)
            AddStockRowsForStore(db, id);
        return reply::Id(id);
    });
}

QString ChangeMasterRecord(Tglasses &session, const QString &entryName, const QString &table, const QString &key,
                           const FieldValueList &values)
{
    const auto id = ParseWireInteger(key);
    if (table.isEmpty() || !id)
        return reply::kFalse;
    const FieldRules rules = RulesFor(session, entryName, table, false);
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        auto record = Record::Find(db, table, *id);
        if (!record)
            Refuse(kAlreadyDeleted);
        // Checked twice, before and after the values are applied. With the retail right alone, an
        // operator can neither edit a supplier's record (this check) nor turn a retail customer
        // into a supplier by changing the class (the second one).
        CheckRecordRight(session, entryName, *record);
        const Record before = *record;
        ApplyFieldValues(*record, values, rules);
        CheckCategory(entryName, *record);
        CheckRecordRight(session, entryName, *record);
        // Puts the key's id back whatever the field values held, so the write stays on the record
        // that was looked up.
        record->set(u"id", *id);
        // Case records carry their own copy of the customer's number and name; updating them in
        // the same transaction keeps both in step.
        if (entryName == kRetailCustomerEntry)
            db.execute(u"UPDATE customerbl SET number = ?, name = ? WHERE customerid = ?"_s,
                       {record->text(u"number"), record->text(u"name"), *id});
        StoreWithOpenings(db, before, *record);
        return key;
    });
}

} // namespace

QString WriteBaseinfo(Tglasses &session, const QStringList &args)
{
    const QString &entryName = args[0], &dotype = args[1], &key = args[2];
    const QString table = MasterDataTable(session.settings(), entryName);
    // An unserved entry skips the right check and goes on with an empty table, which adding and
    // changing answer with "false" and deleting with an error.
    if (!table.isEmpty() && !MayWriteEntry(session, entryName))
        return reply::kNoRight;
    const FieldValueList values = FieldValueList::fromWire(args[3]);
    if (dotype == kAdd)
        return AddMasterRecord(session, entryName, table, values, args[4] == reply::kTrue);
    if (dotype == kChange)
        return ChangeMasterRecord(session, entryName, table, key, values);
    if (dotype == kDelete)
        return DeleteMasterRecord(session, entryName, table, key);
    return reply::kFalse;
}

} // namespace kalvo::server
