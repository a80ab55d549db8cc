#include "server/writers/balance_columns.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QList>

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
        {QStringLiteral("customer"),
         {{QStringLiteral("qcysmoney"), QStringLiteral("ysmoney"), QStringLiteral("应收款"), true},
          {QStringLiteral("qcyfmoney"), QStringLiteral("yfmoney"), QStringLiteral("应付款"), true},
          {QStringLiteral("qcxfmoney"), QStringLiteral("xfmoney"), {}, false},
          {QStringLiteral("qcjf"), QStringLiteral("jf"), {}, false}},
         {QStringLiteral("gmcs"), QStringLiteral("pjrq")}},
        {QStringLiteral("subject"),
         {{QStringLiteral("qcmoney"), QStringLiteral("ljmoney"), {}, true}},
         {QStringLiteral("bymoney")}},
        {QStringLiteral("goods"), {}, {QStringLiteral("jhprice"), QStringLiteral("dbprice")}},
        {QStringLiteral("storegoods"),
         {{QStringLiteral("qckcnumber"), QStringLiteral("kcnumber"), {}, false},
          {QStringLiteral("qckcmoney"), QStringLiteral("kcmoney"), QStringLiteral("库存商品"), true}},
         {}},
        {QStringLiteral("goodsinout"),
         {{QStringLiteral("qcjjnumber"), QStringLiteral("jjnumber"), {}, false},
          {QStringLiteral("qcjjmoney"), QStringLiteral("jjmoney"), QStringLiteral("借进商品"), true},
          {QStringLiteral("qcjcnumber"), QStringLiteral("jcnumber"), {}, false},
          {QStringLiteral("qcjcmoney"), QStringLiteral("jcmoney"), QStringLiteral("借出商品"), true}},
         {}},
    };
    return tables;
}

const BalanceTable *BalanceTableOf(const QString &table)
{
    for (const BalanceTable &balance : BalanceTables())
        if (balance.table.compare(table, Qt::CaseInsensitive) == 0)
            return &balance;
    return nullptr;
}

const QString kCapital = QStringLiteral("期初资本");

double OpeningSum(db::Connection &db, const QString &classWord)
{
    return db.query(QStringLiteral("SELECT COALESCE(SUM(qcmoney), 0) FROM subject WHERE class LIKE ?"),
                    {u'%' + classWord + u'%'})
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
            if (after.isNew() || change != 0)
                after.set(carried.current, after.number(carried.current) + change);
            if (change == 0)
                continue;
            if (!carried.subject.isEmpty())
                MoveSubject(db, carried.subject, change);
            booksMoved = booksMoved || carried.inBooks;
        }
    }
    after.store(db);
    if (booksMoved)
        OpeningCapitalBalance(db);
}

void MoveSubject(db::Connection &db, const QString &name, double amount)
{
    db.execute(QStringLiteral("UPDATE subject SET qcmoney = COALESCE(qcmoney, 0) + ?, "
                              "ljmoney = COALESCE(ljmoney, 0) + ? WHERE name = ?"),
               {amount, amount, name});
}

void OpeningCapitalBalance(db::Connection &db)
{
    // The capital row is locked before the sums are read, so that two writers
    // rebalancing at once take turns and the second sums what the first stored.
    db.query(QStringLiteral("SELECT id FROM subject WHERE name = ?") + db::ForUpdate(db.engine()), {kCapital});
    const double capital = OpeningSum(db, QStringLiteral("资产类")) - OpeningSum(db, QStringLiteral("负债类"));
    db.execute(QStringLiteral("UPDATE subject SET ljmoney = COALESCE(ljmoney, 0) - COALESCE(qcmoney, 0) + ?, "
                              "qcmoney = ? WHERE name = ?"),
               {capital, capital, kCapital});
}

} // namespace kalvo::server
