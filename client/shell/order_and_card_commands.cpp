/*
 * Runs two commands that ask the server first and open an editor window only when the answer names
 * a record. Each step that yields nothing usable ends its command early.
 */
#include "client/shell/order_and_card_commands.h"

#include "client/shell/client_context.h"
#include "client/core/document_doors.h"
#include "client/core/record_doors.h"
#include "client/shell/window_door.h"
#include "common/replies.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void OrderNegativeStock(ClientContext &context)
{
    const QString reply = context.data().call(u"makejhdd_main"_s);
    if (reply == reply::kFalse) {
        ui::ShowMessage(u"对不起，没有负库存的商品。"_s);
        return;
    }
    // The fixed false reply is already handled, so a number here is the id of the order to open,
    // and other text is shown as it came.
    const std::optional<qint64> order = ParseWireInteger(reply);
    if (!order) {
        ui::ShowMessage(reply);
        return;
    }
    Open<DocumentEditor>(context, {.entryName = u"进货订单录入"_s, .action = u"修改"_s, .documentId = *order});
}

QString PartnerEntry(const QString &partnerClass)
{
    // The leading slash ties the match to a level of the class path, so "/批发客户/华东" gives "批发客户录入".
    for (const QString &node : {u"批发客户"_s, u"供货商"_s})
        if (partnerClass.contains(u'/' + node))
            return node + u"录入"_s;
    return u"零售客户录入"_s;
}

void LookUpCard(ClientContext &context)
{
    const QStringList conditions = context.ShowDialog(kCardMode);
    if (conditions.isEmpty())
        return;
    const db::RowSet rows =
        context.data().open(DataSetProvider1, u"select id, class from customer where "_s + conditions.join(u" and "_s));
    if (rows.isEmpty()) {
        ui::ShowMessage(u"对不起，此客户不存在。"_s);
        return;
    }
    const QString entry = PartnerEntry(rows.first().text(u"class"));
    // The right is named after the entry, so "供货商录入" asks for "供货商录入权限", and the class must be
    // read first.
    if (!context.HasRight(entry + u"权限"_s, true))
        return;
    Open<RecordEditor>(context, {.entryName = entry, .action = u"修改"_s, .recordId = rows.first().integer(u"id")});
}

} // namespace kalvo::client
