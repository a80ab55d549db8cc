/*
 * Reads an operator's rights once into a value that later changes to userright do not reach.
 */
#include "server/session/guard_operator.h"

#include "platform/db/connection.h"
#include "server/session/tglasses.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

db::GuardOperator LoadGuardOperator(db::Connection &db, qint64 operatorId)
{
    db::GuardOperator who{.id = operatorId, .everyRight = operatorId == kSuperUserId};
    if (who.everyRight)
        return who;
    // Names and classes go into the same list, so holding one right also enters its class; rows
    // whose ifhave is false add nothing.
    for (const db::Row &row : db.query(u"SELECT rightinfo.name, rightinfo.class, userright.ifhave "
                                       "FROM rightinfo, userright WHERE userright.rightid = rightinfo.id "
                                       "AND userright.userid = ?"_s,
                                       {operatorId}))
        if (row.flag(2))
            who.rights << row.text(0) << row.text(1);
    return who;
}

} // namespace kalvo::server
