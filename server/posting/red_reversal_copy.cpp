#include "server/posting/red_reversal_copy.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

namespace kalvo::server::posting {

void RemoveJournal(Posting &posting)
{
    posting.db().execute(QStringLiteral("DELETE FROM subchange WHERE checkid = ?"), {posting.header().id()});
}

void RedReversalCopy(Posting &posting)
{
    Record &header = posting.header();
    header.set(u"ifrollback", QStringLiteral("true"));
    Record copy = header.copy();
    const qint64 copyId = db::NextTableId(posting.db(), QStringLiteral("maincheck"));
    copy.set(u"id", copyId);
    copy.set(u"description", QStringLiteral("红字反冲【%1】的【%2】").arg(header.text(u"rq"), header.text(u"djtype")));
    posting.append(std::move(copy));
    for (const Record *line : posting.lines()) {
        Record lineCopy = line->copy();
        lineCopy.set(u"id", db::NextTableId(posting.db(), QStringLiteral("detailcheck")));
        lineCopy.set(u"checkid", copyId);
        posting.append(std::move(lineCopy));
    }
}

} // namespace kalvo::server::posting
