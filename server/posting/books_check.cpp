#include "server/posting/books_check.h"

#include "common/document_kinds.h"
#include "common/partner_classes.h"
#include "common/quantity.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// Documents that stand: audited and not reversed (a red copy is flagged reversed too).
const QString kStanding = u"m.ifcheck = 'true' AND COALESCE(m.ifrollback, '') <> 'true'"_s;

// What the standing documents moved into (`rk…` on `jhstoreid`) and out of (`ck…` on
// `chstoreid`, or on `jhstoreid` for a 商品调价单, which works in one store) the stock row s,
// for the column suffix `number` or `money`.
QString StockLinesMovement(const QString &suffix)
{
    const QString sum = u"COALESCE((SELECT SUM(d.%1%2) FROM detailcheck d JOIN maincheck m ON m.id = d.checkid "
                        "WHERE %3 = s.storeid AND d.goodsid = s.goodsid AND %4), 0)"_s;
    return sum.arg(u"rk"_s, suffix, u"m.jhstoreid"_s, kStanding) + u" - "_s +
           sum.arg(u"ck"_s, suffix, u"CASE WHEN m.djtype = '商品调价单' THEN m.jhstoreid ELSE m.chstoreid END"_s,
                   kStanding);
}

// What the standing lending documents of one side moved the lending row g by: their lines'
// increases (`zj…`) less their settlements (`js…`), for the column suffix `number` or `money`.
QString LendingDocumentsMovement(const QString &kinds, const QString &suffix)
{
    return u"COALESCE((SELECT SUM(COALESCE(d.zj%1, 0) - COALESCE(d.js%1, 0)) FROM detailcheck d "
           "JOIN maincheck m ON m.id = d.checkid WHERE m.customerid = g.customerid "
           "AND d.goodsid = g.goodsid AND m.djtype IN (%2) AND %3), 0)"_s.arg(suffix, kinds, kStanding);
}

// The lending row g's side (`jc` lent out, `jj` borrowed in) against its opening and the documents
// of the side's `loan`.
QString LendingBroken(const QString &side, Loan loan)
{
    const QString kinds = KindListSql([loan](const DocumentKind &kind) { return kind.loan == loan; });
    return u"%1 OR ABS(COALESCE(g.%2money, 0) - COALESCE(g.qc%2money, 0) - (%3)) > 0.005"_s.arg(
        QuantitiesDifferSql(u"COALESCE(g.%1number, 0)"_s.arg(side),
                            u"COALESCE(g.qc%1number, 0) + %2"_s.arg(side, LendingDocumentsMovement(kinds, u"number"_s))),
        side, LendingDocumentsMovement(kinds, u"money"_s));
}

const QString kJournalSum = u"COALESCE((SELECT SUM(COALESCE(c.zjmoney, 0) - COALESCE(c.jsmoney, 0)) FROM subchange c "
                            "WHERE c.subjectid = s.id), 0)"_s;

const QString kPartnerMovement =
    u"COALESCE((SELECT SUM(COALESCE(m.increase, 0) - COALESCE(m.decrease, 0)) FROM maincheck m "
    "WHERE m.customerid = p.id AND %1), 0)"_s.arg(kStanding);

struct Invariant {
    QString name;
    QString sql; // answers the rows that break it
};

// The partners of a side under their class tops, as an SQL condition on the partner p.
QString SideClassSql(PartnerSide side)
{
    return ClassUnderSql(PartnerClassTops(side), u"p.class");
}

QList<Invariant> Invariants()
{
    return {
        {u"stock"_s, u"SELECT s.storeid, s.goodsid, s.kcnumber, s.kcmoney FROM storegoods s "
                     "WHERE %1 OR ABS(s.kcmoney - COALESCE(s.qckcmoney, 0) - (%2)) > 0.005"_s.arg(
                         QuantitiesDifferSql(u"s.kcnumber"_s,
                                             u"COALESCE(s.qckcnumber, 0) + %1"_s.arg(StockLinesMovement(u"number"_s))),
                         StockLinesMovement(u"money"_s))},
        {u"lending"_s,
         u"SELECT g.customerid, g.goodsid, g.jcnumber, g.jcmoney, g.jjnumber, g.jjmoney FROM goodsinout g "
         "WHERE %1 OR %2"_s.arg(LendingBroken(u"jc"_s, Loan::Lent), LendingBroken(u"jj"_s, Loan::Borrowed))},
        {u"subject"_s, u"SELECT s.name, s.ljmoney, s.bymoney FROM subject s "
                       "WHERE ABS(s.ljmoney - COALESCE(s.qcmoney, 0) - %1) > 0.005 "
                       "OR ABS(COALESCE(s.bymoney, 0) - %1) > 0.005"_s.arg(kJournalSum)},
        {u"partner"_s, u"SELECT p.name, p.yfmoney, p.ysmoney FROM customer p "
                       "WHERE (%2 AND ABS(p.yfmoney - COALESCE(p.qcyfmoney, 0) - %1) > 0.005) "
                       "OR (%3 AND ABS(p.ysmoney - COALESCE(p.qcysmoney, 0) - %1) > 0.005)"_s.arg(
                           kPartnerMovement, SideClassSql(PartnerSide::Supplier), SideClassSql(PartnerSide::Customer))},
        {u"debit and credit"_s,
         u"SELECT c.checkid FROM subchange c JOIN subject s ON s.id = c.subjectid GROUP BY c.checkid "
         "HAVING ABS(SUM(CASE WHEN s.class LIKE '%资产类%' OR s.class LIKE '%费用成本类%' THEN 1 ELSE -1 END "
         "* (COALESCE(c.zjmoney, 0) - COALESCE(c.jsmoney, 0)))) > 0.005"_s},
        {u"journal of a document that does not stand"_s,
         u"SELECT c.id, c.checkid FROM subchange c LEFT JOIN maincheck m ON m.id = c.checkid "
         "WHERE m.id IS NULL OR NOT (%1)"_s.arg(kStanding)},
    };
}

// The values of one row that breaks an invariant, joined by spaces.
QString ViolatingRow(const db::Row &row, qsizetype columns)
{
    QStringList values;
    for (qsizetype i = 0; i < columns; ++i)
        values << row.text(i);
    return values.join(u' ');
}

} // namespace

QStringList BooksViolations(db::Connection &db)
{
    QStringList violations;
    for (const Invariant &invariant : Invariants()) {
        const db::RowSet rows = db.query(invariant.sql);
        for (const db::Row &row : rows)
            violations << invariant.name + u": "_s + ViolatingRow(row, rows.columnCount());
    }
    return violations;
}

} // namespace kalvo::server::posting
