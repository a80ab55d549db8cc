#include "server/exchange/older_import.h"

#include "common/replies.h"
#include "common/right_names.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/record.h"
#include "platform/db/settings_row.h"
#include "platform/db/statistics.h"
#include "platform/secrets/passwords.h"
#include "server/exchange/older_folder.h"
#include "server/exchange/older_rows.h"
#include "server/generators/back_to_opening.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"

#include <QHash>
#include <utility>

namespace kalvo::server {

using namespace Qt::StringLiterals;

namespace {

const QString kOlderTrees = u"T_BLOB"_s;

// The category trees that the side files hold for a data set without T_BLOB:
// file name and the `t_blob` row it becomes, in this order.
const QList<std::pair<QString, QString>> kTreeFiles = {{u"Subject"_s, u"科目类别"_s},
                                                       {u"customer"_s, u"客商类别"_s},
                                                       {u"goods"_s, u"商品类别"_s},
                                                       {u"employee"_s, u"职员类别"_s}};

// Everything the import takes, read and checked before anything is written.
struct OlderDataSet {
    QHash<QString, db::RowSet> tables; // by the older name; the optional ones only when present
    QHash<QString, QString> passwordHalves;
    QList<std::pair<QString, QString>> trees; // `t_blob` name and tree, when there is no T_BLOB
};

bool HasSuperUser(const db::RowSet &operators)
{
    for (const db::Row &row : operators)
        if (row.text(u"name") == kSuperUser)
            return true;
    return false;
}

OlderDataSet ReadDataSet(const QString &path)
{
    const OlderFolder folder(path);
    OlderDataSet data;
    for (const OlderTable &table : OlderTables()) {
        if (folder.hasTable(table.name))
            data.tables.insert(table.name, folder.table(table.name));
        else if (!table.optional)
            Fail(u"the older data set in %1 has no table %2"_s.arg(path, table.name));
    }
    if (!HasSuperUser(data.tables[u"userinfo"_s]))
        Fail(u"the older operators have no %1"_s.arg(kSuperUser));
    data.passwordHalves = PasswordHalves(folder.text(u"mima"_s));
    if (!data.tables.contains(kOlderTrees))
        for (const auto &[file, name] : kTreeFiles)
            data.trees.append({name, file == u"goods" ? WithServiceNodes(folder.text(file)) : folder.text(file)});
    return data;
}

// The stored form of an operator's password; an empty one stays empty and never logs in.
QString StoredPassword(const db::Row &older, const OlderDataSet &data)
{
    const QString password = JoinPasswordHalves(data.passwordHalves.value(older.text(u"id")), older.text(u"password"));
    return password.isEmpty() ? u""_s : secrets::HashPassword(password);
}

void TakeOverTable(db::Connection &db, const QString &table, const OlderDataSet &data)
{
    const QString local = table.toLower();
    db.execute(u"DELETE FROM %1"_s.arg(db::SqlTable(local)));
    for (const db::Row &older : *data.tables.constFind(table)) {
        if (!TakesOver(local, older))
            continue;
        db::Record row = db::Record::New(db, local);
        CopyByName(older, row);
        ConvertOlderRow(local, older, row);
        if (local == u"userinfo")
            row.set(u"f_password", StoredPassword(older, data));
        row.store(db);
    }
}

// The price memory's counter row, which older settings may lack.
void AddCustomerGoodsCounter(db::Connection &db)
{
    const QString name = u"customergoods"_s;
    if (db::SettingValue(db, db::kCounterKey, name))
        return;
    db::RaiseTableCounter(db, u"systemset"_s);
    db.execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)"_s,
               {db::NextTableId(db, u"systemset"_s), db::kCounterKey, name, u"0"_s});
}

void StoreTrees(db::Connection &db, const OlderDataSet &data)
{
    for (const auto &[name, tree] : data.trees) {
        db.execute(u"DELETE FROM t_blob WHERE f_name = ?"_s, {name});
        db.execute(u"INSERT INTO t_blob (f_name, f_value) VALUES (?, ?)"_s, {name, tree});
    }
}

// Rows keep their older ids, so each counter must reach its table's largest id.
void RaiseCounters(db::Connection &db)
{
    for (const OlderTable &table : OlderTables())
        if (const QString local = table.name.toLower(); db::FindColumn(db.columnsOf(local), u"id") >= 0)
            db::RaiseTableCounter(db, local);
}

QString TakeOver(db::Connection &db, const OlderDataSet &data)
{
    for (const OlderTable &table : OlderTables()) {
        if (data.tables.contains(table.name))
            TakeOverTable(db, table.name, data);
        if (table.name == u"systemset")
            AddCustomerGoodsCounter(db);
    }
    StoreTrees(db, data);
    RaiseCounters(db);
    return reply::kTrue;
}

} // namespace

QString Drbeforedata(Tglasses &session, const QStringList &args)
{
    const QString folder = args.value(0);
    const QString backupType = args.value(1);
    return RunAloneOutsideTransaction(session, [&] {
        db::Connection &db = session.db();
        const QString reply = RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&]() -> WriteReply {
            if (backupType.compare(u"sql", Qt::CaseInsensitive) == 0)
                Fail(
                    u"an older InterBase database (backuptype \"sql\") cannot be read here; import its Paradox tables"_s);
            return TakeOver(db, ReadDataSet(folder));
        });
        if (reply == reply::kTrue)
            db::GatherStatistics(db); // the set was filled anew: its first queries plan with statistics
        return reply;
    });
}

} // namespace kalvo::server
