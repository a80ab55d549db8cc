#include "server/accountset/quantity_mend.h"

#include "common/quantity.h"
#include "platform/db/connection.h"
#include "platform/db/record.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// A quantity column and the value that goes with it (empty: none).
struct Holding {
    QString quantity;
    QString value;
};

struct HoldingTable {
    QString name;
    QList<Holding> holdings;
};

const QList<HoldingTable> &HoldingTables()
{
    static const QList<HoldingTable> tables = {
        {u"storegoods"_s,
         {{u"kcnumber"_s, u"kcmoney"_s}, {u"qckcnumber"_s, u"qckcmoney"_s}, {u"reallynumber"_s, QString()}}},
        {u"goodsinout"_s,
         {{u"jcnumber"_s, u"jcmoney"_s},
          {u"jjnumber"_s, u"jjmoney"_s},
          {u"qcjcnumber"_s, u"qcjcmoney"_s},
          {u"qcjjnumber"_s, u"qcjjmoney"_s}}},
    };
    return tables;
}

// Less than half a cent: what a binary remainder of a quantity is worth.
constexpr double kRemainderValue = 0.005;

// The rows of `table` with a quantity off the decimals, every holding column read.
QList<db::Record> RowsOffPrecision(db::Connection &db, const HoldingTable &table)
{
    QStringList columns = {u"id"_s};
    QStringList off;
    for (const Holding &holding : table.holdings) {
        columns << holding.quantity;
        if (!holding.value.isEmpty())
            columns << holding.value;
        off << u"%1 <> %2"_s.arg(holding.quantity, QuantityAtPrecisionSql(holding.quantity));
    }
    const QString sql = u"SELECT %1 FROM %2 WHERE %3 ORDER BY id"_s.arg(columns.join(u", "_s), table.name,
                                                                        off.join(u" OR "_s));
    return db::Record::FromRows(table.name, db.query(sql));
}

void Mend(db::Record &row, const HoldingTable &table)
{
    for (const Holding &holding : table.holdings) {
        if (row.value(holding.quantity).isNull())
            continue;
        row.set(holding.quantity, row.number(holding.quantity)); // held to the decimals as it is set
        const bool emptied = row.number(holding.quantity) == 0;
        if (emptied && !holding.value.isEmpty() && std::abs(row.number(holding.value)) < kRemainderValue)
            row.set(holding.value, 0.0);
    }
}

} // namespace

int MendQuantities(db::Connection &db)
{
    const auto anyOff = [&db] {
        for (const HoldingTable &table : HoldingTables())
            if (!RowsOffPrecision(db, table).isEmpty())
                return true;
        return false;
    };
    if (!anyOff()) // the write lock only where there is something to mend
        return 0;
    int mended = 0;
    db::Transaction transaction(db);
    for (const HoldingTable &table : HoldingTables()) {
        for (db::Record &row : RowsOffPrecision(db, table)) {
            Mend(row, table);
            row.store(db);
            ++mended;
        }
    }
    transaction.commit();
    return mended;
}

} // namespace kalvo::server
