/*
 * Holds the working set of one posting: rows are read under a lock into records, changed in memory
 * and written back by save(). Rows that are read go through track(), which keys them by table and
 * id, so a subject reached by name and by id is one and the same record. Stock, subjects and
 * partner are read on first request, and subject, partner and other single-row lookups that find
 * nothing are remembered as nullptr, so they are not repeated.
 */
#include "server/posting/posting.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/settings_row.h"
#include "server/posting/posting_texts.h"
#include "server/transaction/refusal.h"

#include <QMutex>
#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// Must be a power of two: IdPiece rounds counts up to one, and any other limit could be exceeded
// by the rounding.
constexpr qsizetype kIdsPerStatement = 256;

// The ids from `start`, at most kIdsPerStatement of them, filled up to a power-of-two count
// with the last id, so that a few statement texts serve any document.
QVariantList IdPiece(const QList<qint64> &ids, qsizetype start)
{
    // `start` must lie inside `ids`, or there is no last id to repeat. Five ids become eight
    // places with the fifth repeated three more times, which an IN list ignores; 300 ids make one
    // piece of 256 and one of 44 filled up to 64.
    const qsizetype count = std::min(kIdsPerStatement, ids.size() - start);
    qsizetype size = 1;
    while (size < count)
        size *= 2;
    QVariantList piece;
    piece.reserve(size);
    for (qsizetype i = 0; i < size; ++i)
        piece << ids[start + std::min(i, count - 1)];
    return piece;
}

// The columns of a trading partner that the posting reads and moves.
const QString kPartnerColumns = u"id, name, class, yfmoney, ysmoney, ysuplimit, xfmoney, jf, gmcs, hyjb, pjrq"_s;

QString Placeholders(qsizetype count)
{
    return QStringList(count, u"?"_s).join(u", "_s);
}

// The texts of one kind of read, kept for the process by a key that names their shape (the table,
// columns and counts of places), each made on its first use: the sessions' threads share them.
template <typename Key>
class KeptReads
{
public:
    template <typename Make>
    const db::LockedStatement &get(const Key &key, Make make)
    {
        // The lock also covers make(), so a text is built once even when threads ask together.
        // make() must not call get() on the same object, as the mutex is not recursive.
        const QMutexLocker lock(&mutex_);
        auto it = reads_.find(key);
        if (it == reads_.end())
            it = reads_.emplace(key, db::LockedStatement(make())).first;
        return it->second; // a map's entries stay where they are
    }

private:
    QMutex mutex_;
    std::map<Key, db::LockedStatement> reads_;
};

} // namespace

Record &StockBook::require(qint64 goodsId) const
{
    if (Record *row = find(goodsId))
        return *row;
    Refuse(text::kNoStockRow);
}

// `header_` is set through track() in the initializer list, so `records_` and `byKey_` have to be
// declared before it in the class.
Posting::Posting(PostingSession &session, Operation operation, bool confirmed, QString operatorName, Record header,
                 QList<Record> lines, QStringList subjectNames)
    : session_(session),
      operation_(operation),
      confirmed_(confirmed),
      operatorName_(std::move(operatorName)),
      header_(&track(std::move(header))),
      subjectNames_(std::move(subjectNames))
{
    for (Record &line : lines)
        lines_.append(&track(std::move(line)));
}

bool Posting::negativeStockAllowed()
{
    if (!negativeStockAllowed_)
        negativeStockAllowed_ = db::SettingIsTrue(db(), u"其它配置"_s, u"允许负库存"_s);
    return *negativeStockAllowed_;
}

QList<qint64> Posting::goodsIds() const
{
    QList<qint64> ids;
    for (const Record *line : lines_) {
        const qint64 id = line->integer(u"goodsid");
        // Lines with the same goods give one id, so they share one stock row and each sees what
        // the earlier ones changed.
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

StockBook &Posting::stock(QStringView storeColumn)
{
    const qint64 storeId = header_->integer(storeColumn);
    // The books are kept by store id, not by column: two columns naming the same store share one
    // book. A store without rows keeps its empty book and is not read again.
    auto [it, inserted] = stores_.try_emplace(storeId);
    if (inserted) {
        const QString columns = u"id, storeid, goodsid, kcnumber, kcmoney"_s;
        for (Record *row : rowsForGoods(u"storegoods"_s, columns, u"storeid = ?"_s, {storeId}))
            it->second.add(*row);
    }
    return it->second;
}

QList<Record *> Posting::rowsForGoods(const QString &table, const QString &columns, const QString &condition,
                                      const QVariantList &params)
{
    const QList<qint64> goods = goodsIds();
    static KeptReads<std::tuple<QString, QString, QString, qsizetype>> reads;
    QList<Record *> rows;
    for (qsizetype start = 0; start < goods.size(); start += kIdsPerStatement) {
        const QVariantList ids = IdPiece(goods, start);
        // The key holds the filled-up count, so documents with three and with four goods use the
        // same text.
        const db::LockedStatement &statement = reads.get({table, columns, condition, ids.size()}, [&] {
            return u"SELECT %1 FROM %2 WHERE %3 AND goodsid IN (%4) ORDER BY id"_s.arg(columns, table, condition,
                                                                                       Placeholders(ids.size()));
        });
        // The condition's values go first because its places stand before the goods list in the
        // text.
        rows += read(table, statement, params + ids);
    }
    return rows;
}

Record *Posting::row(const QString &table, qint64 id, const QString &columns)
{
    if (id == 0)
        return nullptr;
    const Key k = key(table, id);
    // A row already in memory is returned with the columns of its first read, whatever `columns`
    // asks for now.
    if (const auto it = byKey_.constFind(k); it != byKey_.constEnd())
        return *it;
    static KeptReads<std::pair<QString, QString>> reads;
    const db::LockedStatement &statement =
        reads.get({table, columns}, [&] { return u"SELECT %1 FROM %2 WHERE id = ?"_s.arg(columns, table); });
    const QList<Record *> rows = read(table, statement, {id});
    if (rows.isEmpty())
        byKey_.insert(k, nullptr);
    return rows.value(0);
}

Record *Posting::subject(const QString &name)
{
    readSubjects();
    if (const auto it = subjectsByName_.constFind(name); it != subjectsByName_.constEnd())
        return *it;
    static const db::LockedStatement byName(u"SELECT * FROM subject WHERE name = ? ORDER BY id"_s);
    // Among subjects of the same name the lowest id wins, as in readSubjects().
    Record *first = read(u"subject"_s, byName, {name}).value(0);
    subjectsByName_.insert(name, first);
    return first;
}

Record *Posting::subject(qint64 id)
{
    // The joint read comes first, so that row() usually finds the subject in memory.
    readSubjects();
    return row(u"subject"_s, id);
}

QList<qint64> Posting::accountIds() const
{
    QList<qint64> ids;
    const auto add = [&ids](const Record *record) {
        const qint64 id = record->integer(u"subjectid");
        if (id != 0 && !ids.contains(id))
            ids.append(id);
    };
    // The header's account is added first, so it always falls into the piece that readSubjects()
    // reads.
    add(header_);
    for (const Record *line : lines_)
        add(line);
    return ids;
}

void Posting::readSubjects()
{
    if (subjectsRead_)
        return;
    // Set before the early return below, so a posting with no names and no accounts does not work
    // this out again.
    subjectsRead_ = true;
    const QList<qint64> accounts = accountIds();
    // Accounts beyond the first piece (a long voucher) are read when they are asked for.
    const QVariantList ids = accounts.isEmpty() ? QVariantList() : IdPiece(accounts, 0);
    // With neither names nor ids the WHERE clause would be empty.
    if (subjectNames_.isEmpty() && ids.isEmpty())
        return;
    static KeptReads<std::pair<qsizetype, qsizetype>> reads;
    const db::LockedStatement &statement = reads.get({subjectNames_.size(), ids.size()}, [&] {
        QStringList conditions;
        if (!subjectNames_.isEmpty())
            conditions << u"name IN (%1)"_s.arg(Placeholders(subjectNames_.size()));
        if (!ids.isEmpty())
            conditions << u"id IN (%1)"_s.arg(Placeholders(ids.size()));
        return u"SELECT * FROM subject WHERE %1 ORDER BY id"_s.arg(conditions.join(u" OR "_s));
    });
    const QList<Record *> subjects =
        read(u"subject"_s, statement, QVariantList(subjectNames_.cbegin(), subjectNames_.cend()) + ids);
    for (const QString &name : subjectNames_) {
        // The rows come ordered by id, so the first match is the one with the lowest id.
        const auto first = std::find_if(subjects.cbegin(), subjects.cend(),
                                        [&name](const Record *subject) { return subject->text(u"name") == name; });
        subjectsByName_.insert(name, first == subjects.cend() ? nullptr : *first);
    }
    for (const QVariant &id : ids) {
        const Key k = key(u"subject"_s, id.toLongLong());
        if (!byKey_.contains(k))
            byKey_.insert(k, nullptr); // read and not found
    }
}

Record *Posting::partner()
{
    if (header_->isEmptyReference(u"customerid"))
        return nullptr;
    return row(u"customer"_s, header_->integer(u"customerid"), kPartnerColumns);
}

Record &Posting::append(Record record)
{
    records_.push_back(std::move(record));
    Record &added = records_.back();
    // This replaces a nullptr left by an earlier lookup, so row() finds the new record from now
    // on.
    byKey_.insert(key(added.layout()->table(), added.id()), &added);
    return added;
}

void Posting::save()
{
    // Records are stored in the order they were taken in: the header, its lines, then the rows
    // read or appended later.
    for (Record &record : records_)
        record.store(db());
}

Record &Posting::track(Record record)
{
    // A new key, or one noted as not found, yields nullptr here and is filled in below through the
    // same reference.
    Record *&known = byKey_[key(record.layout()->table(), record.id())];
    if (known)
        return *known; // read before: the copy in memory holds this posting's changes
    // `records_` must keep its entries in place as it grows, since the header, the lines and the
    // lookup maps point into it.
    records_.push_back(std::move(record));
    known = &records_.back();
    return *known;
}

QList<Record *> Posting::read(const QString &table, const db::LockedStatement &statement, const QVariantList &params)
{
    QList<Record *> rows;
    Record::QueryEach(db(), table, statement.text(db().engine()), params,
                      [&](Record record) { rows.append(&track(std::move(record))); });
    return rows;
}

} // namespace kalvo::server::posting
