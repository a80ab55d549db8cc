#pragma once
// Deleting one master-data record, with the refusals that protect records
// still in use: system subjects and subjects with amounts, partners with
// balances or lent and borrowed goods, goods and stores with stock.

#include <QString>

namespace kalvo::db {
class Connection;
class Record;
} // namespace kalvo::db

namespace kalvo::server {

class Tglasses;

// writeBaseinfo "删除" of a record of the entry's `table`: "true", or the message of the refusal or failure.
QString DeleteMasterRecord(Tglasses &session, const QString &entryName, const QString &table, const QString &key);

// Why a partner may not be deleted, or empty; its lending rows stay locked.
QString PartnerDeleteRefusal(db::Connection &db, const db::Record &partner);
// The rows deleted with a partner: its case records and its price rows.
void DeletePartnerRows(db::Connection &db, qint64 partnerId);

inline const QString kAlreadyDeleted = QStringLiteral("此数据已被删除。");

} // namespace kalvo::server
