/*
 * Journal rows are deleted from the database at once, while the flag and the copies wait in memory
 * for the posting's save().
 */
#include "server/posting/red_reversal_copy.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {

void RemoveJournal(Posting &posting)
{
    posting.db().execute(u"DELETE FROM subchange WHERE checkid = ?"_s, {posting.header().id()});
}

void RedReversalCopy(Posting &posting)
{
    Record &header = posting.header();
    // Set before the copy is taken, so that the red copy carries the flag too.
    header.set(u"ifrollback", u"true"_s);
    Record copy = header.copy();
    const qint64 copyId = db::NextTableId(posting.db(), u"maincheck"_s);
    copy.set(u"id", copyId);
    copy.set(u"description", u"红字反冲【%1】的【%2】"_s.arg(header.text(u"rq"), header.text(u"djtype")));
    posting.append(std::move(copy));
    for (const Record *line : posting.lines()) {
        Record lineCopy = line->copy();
        lineCopy.set(u"id", db::NextTableId(posting.db(), u"detailcheck"_s));
        // Ties the copied line to the copied header instead of the original.
        lineCopy.set(u"checkid", copyId);
        posting.append(std::move(lineCopy));
    }
}

} // namespace kalvo::server::posting
