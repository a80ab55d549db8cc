/*
 * Deletes one master-data record together with the rows that hang on it, inside a single write
 * transaction. The record is read first, then checked against the operator's rights, then against
 * the refusal for its entry group, and only after that do the dependent rows and the record itself
 * go. The group decides both which refusal applies and which rows are removed. The partner steps
 * are callable from outside as well, and expect the caller to run the refusal before the deletion.
 */
#include "server/writers/master_data_delete.h"

#include "common/replies.h"
#include "common/system_subjects.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/remote/remote_error.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/entry_groups.h"
#include "server/writers/master_data_rights.h"
#include "server/writers/record_primitives.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kDeleteFailed = u"删除数据失败，请重新再试一次。"_s;

// Whether a sum of one of `columns` over the rows of `table` whose `owner`
// column is `id` is not 0. The rows stay locked, so that no posting changes
// them between this check and the delete.
bool AnySumNotZero(db::Connection &db, const QString &table, const QStringList &columns, const QString &owner,
                   qint64 id)
{
    // Table and column names are placed in the SQL text, so they have to come from constants as
    // they do here; only the id is bound.
    const db::RowSet rows = db.query(
        u"SELECT %1 FROM %2 WHERE %3 = ?%4"_s.arg(columns.join(u", "), table, owner, db::ForUpdate(db.engine())), {id});
    // Columns are summed apart, so one cannot cancel another: quantity 0 with money 12.5 still
    // counts as not zero. Within one column rows do offset each other, so 5 and -5 give 0. No rows
    // at all also give 0.
    for (qsizetype column = 0; column < columns.size(); ++column) {
        double sum = 0;
        for (const db::Row &row : rows)
            sum += row.number(column);
        if (sum != 0)
            return true;
    }
    return false;
}

void DeleteRowsOf(db::Connection &db, const QStringList &tables, const QString &owner, qint64 id)
{
    for (const QString &table : tables)
        db.execute(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(table, owner), {id});
}

const QStringList kStockColumns = {u"kcnumber"_s, u"kcmoney"_s};
const QStringList kLendingColumns = {u"jjnumber"_s, u"jcnumber"_s};

QString SubjectRefusal(const Record &subject)
{
    // System subjects are recognised by name and refused whatever their amounts are.
    if (SystemSubjects().contains(subject.text(u"name")))
        return u"本科目为系统科目不可以删除。"_s;
    if (subject.number(u"qcmoney") != 0 || subject.number(u"ljmoney") != 0)
        return u"本科目的金额不为零，不允许删除。"_s;
    return {};
}

QString GoodsRefusal(db::Connection &db, qint64 id)
{
    if (AnySumNotZero(db, u"storegoods"_s, kStockColumns, u"goodsid"_s, id))
        return u"此商品的库存不为零，不允许删除。"_s;
    if (AnySumNotZero(db, u"goodsinout"_s, kLendingColumns, u"goodsid"_s, id))
        return u"此商品借进借出数量不为零，不允许删除。"_s;
    return {};
}

QString StoreRefusal(db::Connection &db, qint64 id)
{
    if (AnySumNotZero(db, u"storegoods"_s, kStockColumns, u"storeid"_s, id))
        return u"此分店仓库的库存不为零，不允许删除。"_s;
    return {};
}

// Why the record of that entry group may not be deleted, or empty.
QString DeleteRefusal(db::Connection &db, EntryGroup group, const Record &record)
{
    // There is no default branch, so a new group has to be given its place here and in
    // DeleteOwnedRows by hand.
    switch (group) {
    case EntryGroup::Subject: return SubjectRefusal(record);
    case EntryGroup::Partner: return PartnerDeleteRefusal(db, record);
    case EntryGroup::Goods: return GoodsRefusal(db, record.integer(u"id"));
    case EntryGroup::Store: return StoreRefusal(db, record.integer(u"id"));
    case EntryGroup::ServiceItem:
    case EntryGroup::Other: break;
    }
    return {};
}

// The rows that go with a deleted record of that entry group.
void DeleteOwnedRows(db::Connection &db, EntryGroup group, qint64 id)
{
    switch (group) {
    case EntryGroup::Partner: DeletePartnerRows(db, id); break;
    case EntryGroup::Goods:
        // The price rows in customergoods belong to a goods record and a partner at once, so they
        // are removed from whichever side is deleted.
        DeleteRowsOf(db, {u"storegoods"_s, u"goodsinout"_s, u"customergoods"_s}, u"goodsid"_s, id);
        break;
    case EntryGroup::Store: DeleteRowsOf(db, {u"storegoods"_s}, u"storeid"_s, id); break;
    case EntryGroup::ServiceItem:
    case EntryGroup::Subject:
    case EntryGroup::Other: break;
    }
}

} // namespace

QString PartnerDeleteRefusal(db::Connection &db, const Record &partner)
{
    if (partner.number(u"ysmoney") != 0 || partner.number(u"yfmoney") != 0)
        return u"此往来客商的应收应付款不为零，不允许删除。"_s;
    if (AnySumNotZero(db, u"goodsinout"_s, kLendingColumns, u"customerid"_s, partner.integer(u"id")))
        return u"此客商的借进借出商品数量不为零，不允许删除。"_s;
    return {};
}

void DeletePartnerRows(db::Connection &db, qint64 partnerId)
{
    DeleteRowsOf(db, {u"customerbl"_s, u"customergoods"_s}, u"customerid"_s, partnerId);
}

QString DeleteMasterRecord(Tglasses &session, const QString &entryName, const QString &table, const QString &key)
{
    if (table.isEmpty())
        throw remote::RemoteError(remote::ErrorKind::ServerError, u"没有“%1”的录入设置。"_s.arg(entryName));
    // An empty table or a bad key throws before the transaction begins, unlike the refusals below,
    // which are raised inside it.
    const auto id = ParseWireInteger(key);
    if (!id)
        throw remote::RemoteError(remote::ErrorKind::ServerError, u"“%1”不是有效的编号。"_s.arg(key));
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, kDeleteFailed, [&] {
        // Reading the record inside the transaction lets the right and the balances be judged on
        // the row as stored, not on what the client last saw.
        const auto record = Record::Find(db, table, *id);
        if (!record)
            Refuse(kAlreadyDeleted);
        if (!MayWriteRecord(session, entryName, *record))
            Refuse(reply::kNoRight);
        const EntryGroup group = EntryGroupOf(entryName);
        // This has to precede DeleteOwnedRows: the stock and lending sums are read from the very
        // rows that it removes, and would be 0 afterwards.
        if (const QString refusal = DeleteRefusal(db, group, *record); !refusal.isEmpty())
            Refuse(refusal);
        DeleteOwnedRows(db, group, *id);
        db.execute(u"DELETE FROM %1 WHERE id = ?"_s.arg(SqlTable(table)), {*id});
        return reply::kTrue;
    });
}

} // namespace kalvo::server
