#pragma once
// The baseline's statements for the kinds beyond 进货单 and 零售单/批发单: each
// kind's plan names what its audit must change (stock rows valued at their
// cost or moved by their lines, lending rows, line columns, goods prices,
// line subjects, named subjects, the header's account, the partner), and one
// function runs the bare statements of a plan.

#include <QByteArray>
#include <QList>
#include <QString>

namespace kalvo::bench {

class BareSqlite;

// The header columns that the baseline reads.
struct BareHeader {
    qint64 jhstoreid = 0;
    qint64 chstoreid = 0;
    qint64 customerid = 0;
    qint64 subjectid = 0;
    double cjmoney = 0;
    double sfmoney = 0;
    QByteArray rq;
};

struct BareLine {
    qint64 id = 0;
    qint64 goodsid = 0;
    qint64 subjectid = 0;
    double number = 0;
    double price = 0;
    double je = 0;
};
using BareLines = QList<BareLine>;

// A stock or lending row of one of the lines' goods: its id, goods, quantity and value.
struct BareGoodsRow {
    qint64 id = 0;
    qint64 goodsid = 0;
    double quantity = 0;
    double value = 0;
};
using BareGoodsRows = QList<BareGoodsRow>;

// The rows that `sql` reads (id, goodsid, quantity, value) for the lines' goods after `owner`.
BareGoodsRows BareReadByGoods(BareSqlite &db, const char *sql, qint64 owner, const BareLines &lines);
// The row of those goods.
const BareGoodsRow &BareRowOf(const BareGoodsRows &rows, qint64 goodsId);

// A subject by name (UTF-8), and its journal row with the next id.
void BareSubjectMovement(BareSqlite &db, const QByteArray &name, double change, bool increase, double amount,
                         qint64 document);

// The changes of the audit of document `id` of `kind`, whose header and lines were read.
void BareKindAudit(BareSqlite &db, const QString &kind, const BareHeader &header, const BareLines &lines, qint64 id);

} // namespace kalvo::bench
