/*
 * Stores a header and its lines as one new document and hands out document numbers. WriteDraft
 * does it all in one write transaction, so a failing line takes the header with it. A number drawn
 * by DocumentNumber shares the fate of the caller's transaction, while one from
 * DocumentNumberApart is already committed when it returns.
 */
#include "server/generators/draft_documents.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/record_primitives.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

void StoreLine(db::Connection &db, const DraftLine &line, qint64 documentId, bool order)
{
    Record record = Record::New(db, u"detailcheck"_s);
    record.set(u"id", db::NextTableId(db, u"detailcheck"_s));
    record.set(u"checkid", documentId);
    record.set(u"goodsid", line.goodsId);
    record.set(u"number", line.number);
    // A line without a price leaves both `price` and `je` unset rather than 0. With price 2.5 and
    // number 4, `je` becomes 10.
    if (line.price) {
        record.set(u"price", *line.price);
        record.set(u"je", *line.price * line.number);
    }
    if (order)
        record.set(u"sfnumber", line.number);
    record.store(db);
}

} // namespace

std::optional<qint64> WriteDraft(Tglasses &session, const Draft &draft)
{
    db::Connection &db = session.db();
    const QString answer = RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        Record header = Record::New(db, u"maincheck"_s);
        // A number the caller brings is used as it is; an empty one is drawn here and is rolled
        // back with the draft.
        header.set(u"number", draft.number.isEmpty() ? DocumentNumber(db) : draft.number);
        const qint64 id = db::NextTableId(db, u"maincheck"_s);
        header.set(u"id", id);
        header.set(u"rq", session.workDate());
        header.set(u"ifcheck", reply::kFalse);
        header.set(u"ifrollback", reply::kFalse);
        header.set(u"djtype", draft.kind);
        if (!draft.referenceColumn.isEmpty())
            header.set(draft.referenceColumn, draft.referenceId);
        header.store(db);
        for (const DraftLine &line : draft.lines)
            StoreLine(db, line, id, draft.order);
        return reply::Id(id);
    });
    // RunWrite answers in text, so a failure is told by its "false" and the id is turned back into
    // a number.
    if (answer == reply::kFalse)
        return std::nullopt;
    return answer.toLongLong();
}

QString DocumentNumber(db::Connection &db)
{
    return db::NextAutoNumber(db, kDocumentNumbering, true);
}

QString DocumentNumberApart(db::Connection &db)
{
    QString number;
    InTransaction(db, db::TransactionMode::Write, [&] { number = DocumentNumber(db); });
    return number;
}

} // namespace kalvo::server
