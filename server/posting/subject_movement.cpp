/*
 * Moves subject balances and journals them. The variants by name, account, stock value and line
 * all end in the SubjectMovement that takes a record, which applies the posting's direction to the
 * balance and calls WriteJournal on an audit. The balance change and the journal entry are passed
 * separately, so a caller must choose the two to match.
 */
#include "server/posting/subject_movement.h"

#include "common/system_subjects.h"
#include "platform/db/column.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "server/transaction/refusal.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

void WriteJournal(Posting &posting, qint64 subjectId, const Journal &journal)
{
    const bool increase = journal.column == Journal::Column::Increase;
    // The column not chosen gets a typed NULL rather than 0, so a row fills one side of the
    // journal.
    const QVariant none = db::NullOf(db::ColumnType::Float);
    posting.db().execute(u"INSERT INTO subchange (id, subjectid, zjmoney, jsmoney, checkid) VALUES (?, ?, ?, ?, ?)"_s,
                         {db::NextTableId(posting.db(), u"subchange"_s), subjectId,
                          increase ? QVariant(journal.amount) : none, increase ? none : QVariant(journal.amount),
                          posting.header().id()});
}

} // namespace

void SubjectMovement(Posting &posting, Record *subject, double change, const Journal &journal)
{
    if (!subject)
        return;
    // The direction applies to the balance, not to the journal: a change of -80 with Decrease(80)
    // lowers the balance by 80 on an audit and raises it by 80 on a reversal.
    const double d = change * posting.direction();
    subject->add(u"ljmoney", d);
    subject->add(u"bymoney", d);
    if (posting.isAudit())
        WriteJournal(posting, subject->id(), journal);
}

void SubjectMovement(Posting &posting, const QString &name, double change, const Journal &journal)
{
    SubjectMovement(posting, posting.subject(name), change, journal);
}

void AccountMovement(Posting &posting, double change, const Journal &journal, const QString &emptyAccount)
{
    const Record &header = posting.header();
    if (posting.isAudit() && header.isEmptyReference(u"subjectid"))
        Refuse(emptyAccount);
    SubjectMovement(posting, posting.subject(header.integer(u"subjectid")), change, journal);
}

void StockValueMovement(Posting &posting, const QString &counterpart, double change)
{
    if (change == 0)
        return;
    SubjectMovement(posting, subject::kStock, change, BySign(change));
    SubjectMovement(posting, counterpart, change, BySign(change));
}

double SubjectLineWalk(Posting &posting, double sign)
{
    double total = 0;
    for (const Record *line : posting.lines()) {
        const double amount = line->number(u"je");
        SubjectMovement(posting, posting.subject(line->integer(u"subjectid")), sign * amount, Toward(sign, amount));
        // Sums the amounts without `sign`: with -1, lines of 30 and -10 move their subjects by -30
        // and 10 on an audit, and the answer is 20.
        total += amount;
    }
    return total;
}

} // namespace kalvo::server::posting
