#include "server/posting/posting_methods.h"

#include "common/replies.h"

namespace kalvo::server {
namespace {

// Until the engine posts, every audit and reversal fails without writing.
QString Shcheck(Tglasses &, const QStringList &)
{
    return reply::kFailed;
}

} // namespace

QList<IglassesMethod> PostingMethods()
{
    return {{QStringLiteral("shcheck"), 4, false, Shcheck}};
}

} // namespace kalvo::server
