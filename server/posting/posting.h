#pragma once
// One audit or reversal in progress: the document, the rows the steps read
// and change, and what the blocks need to know of the call. Every row is read
// once in the posting's transaction (locked on PostgreSQL), changed in memory
// and written by save() just before the commit. Only the rows a document
// needs are read: its own header and lines, the stock rows of its goods in
// the stores it names, the subjects it moves, its partner.

#include "platform/db/record.h"

#include <QHash>
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace kalvo::db {
class Connection;
class LockedStatement;
} // namespace kalvo::db

namespace kalvo::server::posting {

using db::Record;
using db::RecordLayout;

enum class Operation { Audit, Reversal };

// What the posting needs of the session that asks for it.
struct PostingSession {
    db::Connection &db;
    // Whether the logged-in operator holds the right of that name.
    std::function<bool(const QString &rightName)> hasRight;
    // Why the logged-in operator's scope keeps him from posting the document of
    // that header, or empty; by default nothing does.
    std::function<QString(const Record &header)> scopeRefusal = [](const Record &) { return QString(); };
};

// The stock rows of one store for the document's goods.
class StockBook
{
public:
    void add(Record &row) { rows_.insert(row.integer(u"goodsid"), &row); }
    Record *find(qint64 goodsId) const { return rows_.value(goodsId); }
    // The row of the goods; a missing row refuses the posting.
    Record &require(qint64 goodsId) const;

private:
    QHash<qint64, Record *> rows_;
};

class Posting
{
public:
    // `subjectNames`: the subjects the kind's blocks find by name; they are read in one go, with the
    // accounts the header and the lines name, when the first subject is needed.
    Posting(PostingSession &session, Operation operation, bool confirmed, QString operatorName, Record header,
            QList<Record> lines, QStringList subjectNames);
    Posting(const Posting &) = delete;
    Posting &operator=(const Posting &) = delete;

    db::Connection &db() { return session_.db; }
    bool isAudit() const { return operation_ == Operation::Audit; }
    bool isReversal() const { return operation_ == Operation::Reversal; }
    // +1 on an audit, -1 on a reversal: the direction of every movement.
    double direction() const { return isReversal() ? -1.0 : 1.0; }
    // The call repeats a question's call with "yes": no question is asked again.
    bool confirmed() const { return confirmed_; }
    // "其它配置" / "允许负库存" is "true"; read when a stock row first goes below zero.
    bool negativeStockAllowed();
    const QString &operatorName() const { return operatorName_; }
    bool hasRight(const QString &rightName) { return session_.hasRight(rightName); }
    // The stored kind of the document.
    QString kind() const { return header_->text(u"djtype"); }

    Record &header() { return *header_; }
    const QList<Record *> &lines() const { return lines_; }
    // The distinct goods of the lines, in line order.
    QList<qint64> goodsIds() const;

    // The stock rows of the document's goods in the store that the header's `storeColumn` names.
    StockBook &stock(QStringView storeColumn);
    // The `columns` of the rows of `table` (which has a `goodsid` column) for the document's goods,
    // restricted by `condition` with its `params` (for example "customerid = ?").
    QList<Record *> rowsForGoods(const QString &table, const QString &columns, const QString &condition,
                                 const QVariantList &params);
    // The row of `table` with that id (its `columns` as the first read of it chose), or nullptr.
    Record *row(const QString &table, qint64 id, const QString &columns = QStringLiteral("*"));
    // The first subject of that name in id order, or nullptr.
    Record *subject(const QString &name);
    Record *subject(qint64 id);
    // The partner that the header names (`customerid`), or nullptr when it names none or the row is missing.
    Record *partner();
    // A new row that save() inserts.
    Record &append(Record record);

    // Writes every changed and new row.
    void save();

private:
    Record &track(Record record);
    // The subjects the header and the lines name (`subjectid`), each once.
    QList<qint64> accountIds() const;
    void readSubjects();
    QList<Record *> read(const QString &table, const db::LockedStatement &statement, const QVariantList &params);
    using Key = std::pair<QString, qint64>; // a row by its table and id
    static Key key(const QString &table, qint64 id) { return {table, id}; }

    PostingSession &session_;
    Operation operation_;
    bool confirmed_;
    QString operatorName_;
    std::optional<bool> negativeStockAllowed_;
    std::deque<Record> records_;     // every row read or added, in that order
    QHash<Key, Record *> byKey_; // nullptr: read and missing
    Record *header_;
    QList<Record *> lines_;
    QStringList subjectNames_;
    bool subjectsRead_ = false;
    QHash<QString, Record *> subjectsByName_; // nullptr: no subject of that name
    std::map<qint64, StockBook> stores_;
};

} // namespace kalvo::server::posting
