/*
 * Runs one audit or reversal of a stored document inside a write transaction. Post locks the
 * header, then checks kind, right, scope, opening phase, state and month in that order, and reads
 * the lines only when all of them pass. The kind's block then changes records in memory, RunBlock
 * saves them, and an audit that is still in the opening phase ends it last. Refuse leaves Post at
 * once from whichever check fails.
 */
#include "server/posting/post_document.h"

#include "common/right_names.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "server/posting/kind_catalogue.h"
#include "server/posting/opening_phase.h"
#include "server/posting/partner_movement.h"
#include "server/posting/posting_log.h"
#include "server/posting/red_reversal_copy.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// Any other text gives nullopt, which Post refuses as not postable once it has found the header.
std::optional<Operation> OperationOf(const QString &text)
{
    if (text == u"审核"_s)
        return Operation::Audit;
    if (text == u"反冲"_s)
        return Operation::Reversal;
    return std::nullopt;
}

// The header and line columns that the blocks read and write. A reversal reads every column:
// its red copy carries them all.
const QString kHeaderColumns = u"id, djtype, rq, runner, ifcheck, ifrollback, customerid, subjectid, "
                               "jhstoreid, chstoreid, cjmoney, sfmoney, increase, decrease, jfchange, "
                               "skje, ysdjid"_s;
const QString kLineColumns = u"id, checkid, goodsid, subjectid, number, price, je, jf, zk, ml, cknumber, "
                             "ckmoney, rknumber, rkmoney, zjnumber, zjmoney, jsnumber, jsmoney, sptype, "
                             "debit, lender"_s;

// The read of an operation's rows: its `columns`, or every column for a reversal.
const db::LockedStatement &ReadFor(std::optional<Operation> operation, const db::LockedStatement &columns,
                                   const db::LockedStatement &every)
{
    return operation == Operation::Reversal ? every : columns;
}

// The header, held for the rest of the transaction, or nullopt.
std::optional<Record> ReadHeader(db::Connection &db, qint64 id, std::optional<Operation> operation)
{
    static const db::LockedStatement columns(u"SELECT %1 FROM maincheck WHERE id = ?"_s.arg(kHeaderColumns));
    static const db::LockedStatement every(u"SELECT * FROM maincheck WHERE id = ?"_s);
    QList<Record> rows = Record::Query(db, u"maincheck"_s, ReadFor(operation, columns, every).text(db.engine()), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.takeFirst();
}

QList<Record> ReadLines(db::Connection &db, qint64 id, Operation operation)
{
    static const db::LockedStatement columns(
        u"SELECT %1 FROM detailcheck WHERE checkid = ? ORDER BY id"_s.arg(kLineColumns));
    static const db::LockedStatement every(u"SELECT * FROM detailcheck WHERE checkid = ? ORDER BY id"_s);
    return Record::Query(db, u"detailcheck"_s, ReadFor(operation, columns, every).text(db.engine()), {id});
}

// Whether the document may be audited or reversed as it stands: "" when it may.
QString StateRefusal(const Record &header, Operation operation)
{
    const bool audited = header.flag(u"ifcheck");
    if (operation == Operation::Audit)
        return audited ? text::kAlreadyAudited : QString();
    // Tested before the audit flag, so a reversed document is named as such whatever `ifcheck`
    // holds.
    if (header.flag(u"ifrollback"))
        return text::kAlreadyReversed;
    return audited ? QString() : text::kNotAudited;
}

QString MonthRefusal(db::Connection &db, const Record &header, Operation operation, const KindBlocks &kind)
{
    const QString monthStart = OpenMonthStart(db);
    // The dates compare as text, which orders them rightly only in a year-first, zero-padded form.
    // Without an open month the start is "", and no date sorts before that, so the document
    // passes.
    if (!(header.text(u"rq") < monthStart))
        return {};
    return operation == Operation::Audit ? reply::kDocumentBeforeMonthStart + monthStart : kind.reversalDateRefusal;
}

// An audit needs the kind's audit right, or the bulk audit right of the document lists; a
// reversal needs the kind's audit right.
bool MayPost(PostingSession &session, const KindBlocks &kind, Operation operation)
{
    if (session.hasRight(kind.rightName))
        return true;
    return operation == Operation::Audit && session.hasRight(kBatchAuditRight);
}

void RunBlock(Posting &posting, const KindBlocks &kind, Operation operation)
{
    // The block comes first: if it refuses, neither the flags nor the red copy are touched.
    kind.block(operation)(posting);
    if (operation == Operation::Audit) {
        posting.header().set(u"runner", posting.operatorName());
        posting.header().set(u"ifcheck", u"true"_s);
    } else {
        RemoveJournal(posting);
        RedReversalCopy(posting);
    }
    // Record changes are gathered in memory up to here, so this must stay the last step for both
    // operations.
    posting.save();
}

// The posting's work in its transaction: "true", with the kind's reply for a commit that fails.
WriteReply Post(PostingSession &session, const PostRequest &request)
{
    db::Connection &db = session.db;
    const std::optional<Operation> operation = OperationOf(request.operation);
    // Locking the header first makes a second call for the same document wait here; it then sees
    // the flags the first one left.
    std::optional<Record> header = ReadHeader(db, request.id, operation);
    // A document that is not found is answered with the same text as one already audited.
    if (!header)
        Refuse(text::kAlreadyAudited);
    const KindBlocks *kind = FindKind(header->text(u"djtype"));
    if (!operation || !kind || !kind->serves(request.kind))
        Refuse(text::kNotPostable);
    if (!MayPost(session, *kind, *operation))
        Refuse(reply::kNoRight);
    if (const QString refusal = session.scopeRefusal(*header); !refusal.isEmpty())
        Refuse(refusal);

    // This first read takes no lock, so a reversal, or an audit after the opening phase, does not
    // queue behind others.
    OpeningPhase phase = OpeningPhase::Read(db);
    const bool audit = *operation == Operation::Audit;
    if (audit && phase.isOn()) {
        // The question comes before the hold, so an unconfirmed call takes no lock on the phase.
        // It also comes before the state check: in the opening phase even an audited document is
        // first answered with the question.
        if (!request.confirmed)
            Refuse(text::kOpeningQuestion);
        phase = phase.hold(db);
    }
    if (const QString refusal = StateRefusal(*header, *operation); !refusal.isEmpty())
        Refuse(refusal);
    // This has to follow the hold: an audit that waited for another first audit must be measured
    // against the month that one opened.
    if (const QString refusal = MonthRefusal(db, *header, *operation, *kind); !refusal.isEmpty())
        Refuse(refusal);

    // The header is moved into the posting, so from here on it may be reached only through
    // posting.header().
    Posting posting(session, *operation, request.confirmed, request.operatorName, std::move(*header),
                    ReadLines(db, request.id, *operation), kind->subjects);
    if (audit)
        RequireFittingPartner(posting);
    RunBlock(posting, *kind, *operation);
    // The phase is asked again because hold() may have found it ended by another audit; ending it
    // twice would append a second open month.
    if (audit && phase.isOn())
        phase.end(db, request.workDate);
    return {reply::kTrue, kind->failure(*operation)};
}

} // namespace

QString PostDocument(PostingSession &session, const PostRequest &request)
{
    try {
        return RunWrite(session.db, db::TransactionMode::Write, reply::kFailed, [&] { return Post(session, request); });
    } catch (const std::exception &e) {
        // The client gets the same failure text for any error; the cause goes to the log alone.
        qCWarning(lcPosting).noquote() << request.operation << "of document" << request.id << "failed:" << e.what();
        return reply::kFailed;
    } catch (...) {
        qCWarning(lcPosting).noquote() << request.operation << "of document" << request.id
                                       << "failed: not a known error";
        return reply::kFailed;
    }
}

} // namespace kalvo::server::posting
