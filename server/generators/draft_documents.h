#pragma once
// The bare drafts that the generators write: a header with number, business
// date and kind (and a store, or the document a receipt settles), and goods
// lines with a quantity, a price and an amount where the kind has them (and
// for an order the quantity to deliver). Each draft is written unaudited, in
// a transaction of its own.

#include <QList>
#include <QString>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

class Tglasses;

// The numbering kind of every document.
inline const QString kDocumentNumbering = QStringLiteral("单据");

struct DraftLine {
    qint64 goodsId = 0;
    double number = 0;
    std::optional<double> price; // a priced line also carries its amount, price × number
};

struct Draft {
    QString kind;
    QString number;          // empty: allocated inside the draft's transaction
    QString referenceColumn; // "jhstoreid", "chstoreid", "ysdjid", or empty for none
    qint64 referenceId = 0;
    QList<DraftLine> lines;
    bool order = false; // an order's lines are to be delivered in full: `sfnumber` = `number`
};

// Writes the draft with new ids and answers its id; nullopt (rolled back) when it fails.
std::optional<qint64> WriteDraft(Tglasses &session, const Draft &draft);

// The next document number, in the caller's transaction (a missing prefix row is created).
QString DocumentNumber(db::Connection &db);
// The next document number in a transaction of its own, so that it stays used
// whatever becomes of the document; a failure throws DbError.
QString DocumentNumberApart(db::Connection &db);

} // namespace kalvo::server
