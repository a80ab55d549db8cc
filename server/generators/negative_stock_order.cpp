/*
 * Turns negative stock into a single order draft: the rows below zero are read first, then
 * WriteDraft stores the header and lines together.
 */
#include "server/generators/negative_stock_order.h"

#include "common/document_kinds.h"
#include "common/replies.h"
#include "platform/db/connection.h"
#include "server/generators/draft_documents.h"
#include "server/session/tglasses.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

QString MakejhddMain(Tglasses &session, const QStringList &)
{
    const db::RowSet stock =
        session.db().query(u"SELECT goodsid, kcnumber FROM storegoods WHERE kcnumber < 0 ORDER BY id"_s);
    if (stock.isEmpty())
        return reply::kFalse;
    Draft order{kind::kPurchaseOrder, {}, {}, 0, {}, true};
    // The sign is turned: a stock of -3 orders 3, without a price, and `order` presets `sfnumber`
    // to 3 as well.
    for (const db::Row &row : stock)
        order.lines.append({row.integer(u"goodsid"), -row.number(u"kcnumber"), std::nullopt});
    const auto id = WriteDraft(session, order);
    return id ? reply::Id(*id) : reply::kFailed; // "false" says there was nothing to order
}

} // namespace kalvo::server
