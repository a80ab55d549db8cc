/*
 * Answers from the operator's rights whether a kind of document may be entered and whether its
 * discounts are allowed. DiscountRefusal takes the lowest LineRate of all lines and queries the
 * discount right only when that rate is below full price.
 */
#include "server/writers/document_rights.h"

#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "server/session/tglasses.h"
#include "server/writers/record_primitives.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// Rates are compared to a thousandth: 0.8999 passes a limit of 0.9.
constexpr double kRateTolerance = 0.0005;

// 2 pieces at 50 with `je` 90 give 0.9; a return of -2 with -90 gives 0.9 too, as the signs
// cancel.
double LineRate(const Record &line)
{
    const double gross = line.number(u"number") * line.number(u"price");
    if (gross != 0)
        return line.number(u"je") / gross;
    const double zk = line.number(u"zk");
    return zk > 0 ? zk : 1.0;
}

struct DiscountRight {
    bool granted = false;
    QString lowestRate; // as the rights window stored it
};

DiscountRight DiscountRightOf(Tglasses &session)
{
    const db::RowSet rows =
        session.db().query(u"SELECT userright.ifhave, userright.f_param FROM rightinfo, userright "
                           "WHERE userright.rightid = rightinfo.id AND userright.userid = ? AND rightinfo.name = ?"_s,
                           {session.operatorId(), kDiscountRight});
    if (rows.isEmpty())
        return {};
    return {rows.first().text(0) == reply::kTrue, rows.first().text(1)};
}

} // namespace

QString KindOfEntry(const QString &entryName)
{
    return entryName.endsWith(u"录入"_s) ? entryName.chopped(2) : entryName;
}

bool MayEnter(Tglasses &session, const QString &kind)
{
    const QStringList rights = EntryRightsOf(kind);
    // One right is enough; a kind with an empty list of rights is refused.
    return std::any_of(rights.begin(), rights.end(), [&](const QString &right) { return session.HasRight(right); });
}

QString DiscountRefusal(Tglasses &session, const QList<Record> &lines)
{
    if (session.isSuperUser())
        return {};
    // Starting at 1.0 lets an empty list, or lines priced above the full amount, pass as
    // undiscounted.
    double lowest = 1.0;
    for (const Record &line : lines)
        lowest = std::min(lowest, LineRate(line));
    if (lowest >= 1.0 - kRateTolerance)
        return {};
    const DiscountRight right = DiscountRightOf(session);
    if (!right.granted)
        return u"对不起，您没有销售打折的权限。"_s;
    // With a limit of 0.8, a rate of 0.7996 passes and 0.799 is refused.
    if (lowest < ParseWireNumber(right.lowestRate).value_or(0.0) - kRateTolerance)
        return u"对不起，您所能打的最低折扣是："_s + right.lowestRate + u"。"_s;
    return {};
}

} // namespace kalvo::server
