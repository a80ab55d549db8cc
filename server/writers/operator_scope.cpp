/*
 * Reads the operator's store and sales limits from userinfo once, then answers whether a kind, a
 * store or a whole document lies outside them. The answer is a refusal text, and an empty text
 * means allowed. The kind and store checks pass the loaded limits to the shared scope rules; the
 * document checks combine both and follow one settlement link. RefuseOutsideScope turns such a
 * text into an ended write, so writers wrap a check in it before they change a row.
 */
#include "server/writers/operator_scope.h"

#include "common/scope_rules.h"
#include "platform/db/connection.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

OperatorScope OperatorScope::Of(Tglasses &session)
{
    OperatorScope scope(session.db());
    if (session.isSuperUser())
        return scope;
    const db::RowSet rows =
        session.db().query(u"SELECT store, sell FROM userinfo WHERE id = ?"_s, {session.operatorId()});
    if (rows.isEmpty())
        return scope;
    const QString sell = rows.first().text(1);
    scope.sell_ = sell == kRetailSale || sell == kWholesaleSale ? sell : QString();
    scope.store_ = rows.first().text(0);
    // A name that matches no store leaves storeIds_ empty while store_ stays set, so limited()
    // still holds and the store checks still run.
    if (!scope.store_.isEmpty())
        for (const db::Row &store : session.db().query(u"SELECT id FROM store WHERE name = ?"_s, {scope.store_}))
            scope.storeIds_ << store.integer(0);
    return scope;
}

QString OperatorScope::kindRefusal(const QString &kind) const
{
    return SaleRefusal(kind, sell_);
}

QString OperatorScope::storeRefusal(qint64 storeId) const
{
    return StoreRefusal(store_, storeIds_, storeId);
}

QString OperatorScope::storesRefusal(const db::Record &row) const
{
    for (const QString &column : kStoreColumns)
        if (row.has(column))
            if (QString refusal = storeRefusal(row.integer(column)); !refusal.isEmpty())
                return refusal;
    return {};
}

QString OperatorScope::ownRefusal(const db::Record &header) const
{
    if (QString refusal = kindRefusal(header.text(u"djtype")); !refusal.isEmpty())
        return refusal;
    return storesRefusal(header);
}

QString OperatorScope::documentRefusal(const db::Record &header) const
{
    if (!limited())
        return {};
    if (QString refusal = ownRefusal(header); !refusal.isEmpty())
        return refusal;
    // The settled document goes through ownRefusal, so the chain stops after one step: for
    // document 12 settling 7, both are checked, but not what 7 itself settles. A link of 0, or one
    // whose row is gone, adds no refusal.
    const qint64 settled = header.has(u"ysdjid") ? header.integer(u"ysdjid") : 0;
    const std::optional<db::Record> settledHeader = settled == 0 ? std::nullopt : storedHeader(settled);
    return settledHeader ? ownRefusal(*settledHeader) : QString();
}

QString OperatorScope::documentRefusal(qint64 id) const
{
    if (!limited())
        return {};
    const std::optional<db::Record> header = storedHeader(id);
    return header ? documentRefusal(*header) : QString();
}

std::optional<db::Record> OperatorScope::storedHeader(qint64 id) const
{
    // Selects just the columns the document checks read. storesRefusal skips a column the record
    // lacks, so a further column to check must be added here too.
    QList<db::Record> rows = db::Record::FromRows(
        u"maincheck"_s, db_->query(u"SELECT djtype, chstoreid, jhstoreid, ysdjid FROM maincheck WHERE id = ?"_s, {id}));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.takeFirst();
}

void RefuseOutsideScope(const QString &refusal)
{
    if (!refusal.isEmpty())
        Refuse(refusal);
}

} // namespace kalvo::server
