/*
 * Keeps current balances in step with the opening amounts a user edits. One static list pairs each
 * opening column with its current column: PostedColumns derives from it what a record editor must
 * not write, and StoreWithOpenings walks the same pairs to move balances, carrying subjects and,
 * last, the opening capital. No transaction is opened here, so a caller that wants all the moves
 * to stand or fall together must hold one.
 */
#include "server/writers/balance_columns.h"

#include "common/system_subjects.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

struct CarriedBalance {
    QString opening;
    QString current;
    QString subject; // the subject that carries the opening amount, if any
    bool inBooks;    // whether the opening capital depends on it
};

struct BalanceTable {
    QString table;
    QList<CarriedBalance> carried;
    QStringList postedOnly; // kept by posting, without an opening column
};

const QList<BalanceTable> &BalanceTables()
{
    static const QList<BalanceTable> tables = {
        {u"customer"_s,
         {{u"qcysmoney"_s, u"ysmoney"_s, subject::kReceivable, true},
          {u"qcyfmoney"_s, u"yfmoney"_s, subject::kPayable, true},
          {u"qcxfmoney"_s, u"xfmoney"_s, {}, false},
          {u"qcjf"_s, u"jf"_s, {}, false}},
         {u"gmcs"_s, u"pjrq"_s}},
        {u"subject"_s, {{u"qcmoney"_s, u"ljmoney"_s, {}, true}}, {u"bymoney"_s}},
        {u"goods"_s, {}, {u"jhprice"_s, u"dbprice"_s}},
        {u"storegoods"_s,
         {{u"qckcnumber"_s, u"kcnumber"_s, {}, false}, {u"qckcmoney"_s, u"kcmoney"_s, subject::kStock, true}},
         {}},
        {u"goodsinout"_s,
         {{u"qcjjnumber"_s, u"jjnumber"_s, {}, false},
          {u"qcjjmoney"_s, u"jjmoney"_s, subject::kBorrowedGoods, true},
          {u"qcjcnumber"_s, u"jcnumber"_s, {}, false},
          {u"qcjcmoney"_s, u"jcmoney"_s, subject::kLentGoods, true}},
         {}},
    };
    return tables;
}

// Null means the table has no posted columns. The pointer leads into the static list, so it stays
// valid.
const BalanceTable *BalanceTableOf(const QString &table)
{
    for (const BalanceTable &balance : BalanceTables())
        if (balance.table.compare(table, Qt::CaseInsensitive) == 0)
            return &balance;
    return nullptr;
}

// The class matches when it contains the word anywhere, and COALESCE turns the sum over no rows
// into 0.
double OpeningSum(db::Connection &db, const QString &classWord)
{
    return db.query(u"SELECT COALESCE(SUM(qcmoney), 0) FROM subject WHERE class LIKE ?"_s, {u'%' + classWord + u'%'})
        .first()
        .number(0);
}

} // namespace

QStringList PostedColumns(const QString &table)
{
    const BalanceTable *balance = BalanceTableOf(table);
    if (!balance)
        return {};
    QStringList columns = balance->postedOnly;
    for (const CarriedBalance &carried : balance->carried)
        columns << carried.current;
    return columns;
}

FieldRules RecordEditorRules(const QString &table, bool isNew)
{
    return {EmptyValue::Clear, isNew ? EmptyValue::Refuse : EmptyValue::Skip, PostedColumns(table)};
}

void StoreWithOpenings(db::Connection &db, const Record &before, Record &after)
{
    bool booksMoved = false;
    if (const BalanceTable *balance = BalanceTableOf(after.table())) {
        for (const CarriedBalance &carried : balance->carried) {
            const double change = after.number(carried.opening) - before.number(carried.opening);
            // A new record has its balance written even at change 0. For a changed one, an opening
            // raised from 100 to 130 takes a balance of 250 to 280.
            if (after.isNew() || change != 0)
                after.set(carried.current, after.number(carried.current) + change);
            if (change == 0)
                continue;
            if (!carried.subject.isEmpty())
                MoveSubject(db, carried.subject, change);
            booksMoved = booksMoved || carried.inBooks;
        }
    }
    // The record must be stored first: when it is a subject, OpeningCapitalBalance sums its new
    // qcmoney from the database.
    after.store(db);
    if (booksMoved)
        OpeningCapitalBalance(db);
}

void MoveSubject(db::Connection &db, const QString &name, double amount)
{
    db.execute(u"UPDATE subject SET qcmoney = COALESCE(qcmoney, 0) + ?, "
               "ljmoney = COALESCE(ljmoney, 0) + ? WHERE name = ?"_s,
               {amount, amount, name});
}

void OpeningCapitalBalance(db::Connection &db)
{
    // The capital row is locked before the sums are read, so that two writers
    // rebalancing at once take turns and the second sums what the first stored.
    db.query(u"SELECT id FROM subject WHERE name = ?"_s + db::ForUpdate(db.engine()), {subject::kOpeningCapital});
    const double capital = OpeningSum(db, u"资产类"_s) - OpeningSum(db, u"负债类"_s);
    // ljmoney is set before qcmoney so that it uses the old opening even where an engine applies
    // assignments from left to right: opening 1000, balance 1500 and new capital 1200 give 1700.
    db.execute(u"UPDATE subject SET ljmoney = COALESCE(ljmoney, 0) - COALESCE(qcmoney, 0) + ?, "
               "qcmoney = ? WHERE name = ?"_s,
               {capital, capital, subject::kOpeningCapital});
}

} // namespace kalvo::server
