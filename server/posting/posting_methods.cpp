#include "server/posting/posting_methods.h"

#include "common/replies.h"
#include "common/wire_number.h"
#include "server/accountset/account_set_usage.h"
#include "server/posting/post_document.h"
#include "server/posting/posting_log.h"
#include "server/session/tglasses.h"
#include "server/writers/operator_scope.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// shcheck(djtype, key, dotype, pstring): the document's id as a whole number, then
// PostDocument with the session's operator and business date; any failure, a key that is not
// a whole number included, answers "操作失败。", except an outage of the database, which is told
// in the user's words.
QString Shcheck(Tglasses &session, const QStringList &args)
{
    const auto id = ParseWireInteger(args[1]);
    if (!id || *id < std::numeric_limits<qint32>::min() || *id > std::numeric_limits<qint32>::max())
        return reply::kFailed;
    // A year-end close or a rebuild has the set to itself.
    if (AccountSetUsage::IsExclusive(session.accountSetCode(), session.sessionId()))
        return kSetInUse;
    db::Connection &db = session.db(); // a set that cannot be opened is told as for a save
    try {
        posting::PostingSession posting{
            db, [&session](const QString &right) { return session.HasRight(right); },
            [&session](const db::Record &header) { return OperatorScope::Of(session).documentRefusal(header); }};
        return posting::PostDocument(
            posting, {args[0], *id, args[2], args[3] == u"yes", session.operatorName(), session.workDate()});
    } catch (const std::exception &e) {
        qCWarning(posting::lcPosting).noquote() << "shcheck of document" << *id << "failed:" << e.what();
        return reply::kFailed;
    } catch (...) {
        qCWarning(posting::lcPosting).noquote() << "shcheck of document" << *id << "failed: not a known error";
        return reply::kFailed;
    }
}

} // namespace

QList<IglassesMethod> PostingMethods()
{
    return {{u"shcheck"_s, Shcheck}};
}

} // namespace kalvo::server
