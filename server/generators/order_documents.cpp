#include "server/generators/order_documents.h"

#include "common/document_kinds.h"
#include "common/quantity.h"
#include "common/replies.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "server/generators/document_copy.h"
#include "server/generators/draft_documents.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/operator_scope.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

struct Delivery {
    KindFamily family; // of the orders it delivers
    // Sales take the order's number, discount their lines and carry a prepayment as a note.
    bool sale() const { return family == KindFamily::Sales; }
};

// What the order line's delivery is worth. A sales line without a discount rate
// (empty or 0, as a layout without the column leaves it) is not discounted.
double DeliveredAmount(const db::Row &line, bool sale)
{
    const double gross = line.number(u"price") * line.number(u"sfnumber");
    const double rate = line.number(u"zk");
    return sale && rate > 0 ? gross * rate : gross;
}

// Copies the order's lines with their quantities to deliver; answers their total.
double DeliverLines(db::Connection &db, qint64 orderId, qint64 documentId, bool sale)
{
    double total = 0;
    for (const db::Row &line : LinesOf(db, orderId)) {
        const double delivered = line.number(u"sfnumber");
        const double amount = DeliveredAmount(line, sale);
        Record copy = LineCopy(db, line, documentId);
        copy.set(u"number", delivered);
        copy.set(u"je", amount);
        copy.store(db);
        db.execute(u"UPDATE detailcheck SET sfnumberhj = %1 WHERE id = ?"_s.arg(
                       QuantityAtPrecisionSql(u"COALESCE(sfnumberhj, 0) + ?"_s)),
                   {delivered, line.integer(u"id")});
        total += amount;
    }
    return total;
}

// The prepayment of a sales order is no money paid on the bill, only a note.
void PrepaymentAsNote(const Record &order, Record &header)
{
    header.set(u"sfmoney", 0.0);
    if (const double prepaid = order.number(u"sfmoney"); prepaid != 0)
        header.set(u"description", u"订货时已预付%1元。"_s.arg(FormatWireNumber(prepaid)));
}

QString DeliverOrder(Tglasses &session, const QString &key, const Delivery &delivery)
{
    const auto orderId = ParseWireInteger(key);
    if (!orderId)
        return reply::kFalse;
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        const auto order = Record::Find(db, u"maincheck"_s, *orderId);
        const DocumentKind &ordered = KindNamed(order ? order->text(u"djtype") : QString());
        const QString kind = ordered.family == delivery.family ? ordered.deliveredAs : QString();
        if (kind.isEmpty())
            Refuse(reply::kFalse);
        RefuseOutsideScope(OperatorScope::Of(session).documentRefusal(*order));
        Record header = CopyOf(db, u"maincheck"_s, *order);
        if (!delivery.sale())
            header.set(u"number", DocumentNumber(db));
        const qint64 id = db::NextTableId(db, u"maincheck"_s);
        header.set(u"id", id);
        header.set(u"djtype", kind);
        header.set(u"rq", session.workDate());
        header.set(u"ifcheck", reply::kFalse);
        header.set(u"ifrollback", reply::kFalse);
        // The deal amount is what this delivery's lines come to, as the bill's own
        // save sets it; the order's amount would overstate a partial delivery.
        header.set(u"cjmoney", DeliverLines(db, *orderId, id, delivery.sale()));
        if (delivery.sale())
            PrepaymentAsNote(*order, header);
        header.store(db);
        return reply::Id(id);
    });
}

} // namespace

QString MakejhdCheckinfo(Tglasses &session, const QStringList &args)
{
    static const Delivery purchase{KindFamily::Purchase};
    return DeliverOrder(session, args[0], purchase);
}

QString MakexsdCheckinfo(Tglasses &session, const QStringList &args)
{
    static const Delivery sale{KindFamily::Sales};
    return DeliverOrder(session, args[0], sale);
}

} // namespace kalvo::server
