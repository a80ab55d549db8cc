// 同价调拨单 (goods move from the sending to the receiving store at the
// sending store's average cost) and 变价调拨单 (they enter the receiving store
// at the line amount; the difference goes to 库存商品 and 变价调拨差价, and
// the line price becomes the goods' transfer price). Transfers value their
// goods as (kcmoney * quantity) / kcnumber. A transfer within one store is
// refused: its stock row would leave and enter at once.

#include "common/system_subjects.h"
#include "platform/db/connection.h"
#include "server/posting/block_checks.h"
#include "server/posting/posting_families.h"
#include "server/posting/stock_movements.h"
#include "server/posting/subject_movement.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// After the two empty-store checks, in each kind's own order.
void RequireTwoStores(const Record &header)
{
    if (header.integer(u"chstoreid") == header.integer(u"jhstoreid"))
        Refuse(u"发货仓库和收货仓库不能相同。"_s);
}

// The line's quantity leaves the sending store at cost; answers the value.
double IssueFromSendingStore(Posting &posting, Record &line)
{
    Record &row = posting.stock(u"chstoreid").require(line.integer(u"goodsid"));
    return CostedIssue(posting, row, line, line.number(u"number"), CostOrder::ProductFirst);
}

// Takes out of the receiving store what the line brought in; answers that value with the
// remainder of a row it empties.
double TakeBackFromReceivingStore(Posting &posting, const Record &line)
{
    Record &row = StockMovement(posting.stock(u"jhstoreid"), line.integer(u"goodsid"), -line.number(u"rknumber"),
                                -line.number(u"rkmoney"));
    NegativeStockCheck(posting, row);
    return RemainderSweep(row, line.number(u"rkmoney"));
}

void AuditSamePriceTransfer(Posting &posting)
{
    const Record &header = posting.header();
    RequireReference(header, u"jhstoreid", text::kEnterReceivingStore);
    RequireReference(header, u"chstoreid", text::kEnterSendingStore);
    RequireTwoStores(header);
    RequireLines(posting, u"请录入同价调拨的商品。"_s);
    for (Record *line : posting.lines()) {
        const double value = IssueFromSendingStore(posting, *line);
        StockMovement(posting.stock(u"jhstoreid"), line->integer(u"goodsid"), line->number(u"number"), value);
        line->set(u"rknumber", line->number(u"number"));
        line->set(u"rkmoney", value);
    }
}

// The sending store gets back what left the receiving one, remainder included.
void ReverseSamePriceTransfer(Posting &posting)
{
    for (const Record *line : posting.lines()) {
        const double value = TakeBackFromReceivingStore(posting, *line);
        StockMovement(posting.stock(u"chstoreid"), line->integer(u"goodsid"), line->number(u"cknumber"), value);
    }
}

// The goods' transfer price becomes the line's price; a line without a price fails the audit.
void SetTransferPrice(Posting &posting, const Record &line)
{
    if (line.value(u"price").isNull())
        Fail(u"a transfer line without a price"_s);
    posting.db().execute(u"UPDATE goods SET dbprice = ? WHERE id = ?"_s,
                         {line.number(u"price"), line.integer(u"goodsid")});
}

void AuditNewPriceTransfer(Posting &posting)
{
    const Record &header = posting.header();
    RequireReference(header, u"chstoreid", text::kEnterSendingStore);
    RequireReference(header, u"jhstoreid", text::kEnterReceivingStore);
    RequireTwoStores(header);
    RequireLines(posting, u"请录入变价调拨的商品。"_s);
    double difference = 0;
    for (Record *line : posting.lines()) {
        const double cost = IssueFromSendingStore(posting, *line);
        const double amount = line->number(u"je");
        NegativeStockCheck(posting, StockMovement(posting.stock(u"jhstoreid"), line->integer(u"goodsid"),
                                                  line->number(u"number"), amount));
        difference = (amount + difference) - cost;
        line->set(u"ml", amount - cost);
        line->set(u"rknumber", line->number(u"number"));
        line->set(u"rkmoney", amount);
        SetTransferPrice(posting, *line);
    }
    StockValueMovement(posting, subject::kTransferDifference, difference);
}

// The sending store gets back exactly what left it; the transfer price stays.
void ReverseNewPriceTransfer(Posting &posting)
{
    double difference = 0;
    for (const Record *line : posting.lines()) {
        difference = (difference + TakeBackFromReceivingStore(posting, *line)) - line->number(u"ckmoney");
        NegativeStockCheck(posting, StockMovement(posting.stock(u"chstoreid"), line->integer(u"goodsid"),
                                                  line->number(u"cknumber"), line->number(u"ckmoney")));
    }
    StockValueMovement(posting, subject::kTransferDifference, difference);
}

} // namespace

QList<KindBlocks> TransferKinds()
{
    return {Kind(u"同价调拨单"_s, AuditSamePriceTransfer, ReverseSamePriceTransfer, {}),
            Kind(u"变价调拨单"_s, AuditNewPriceTransfer, ReverseNewPriceTransfer,
                 {subject::kStock, subject::kTransferDifference})};
}

} // namespace kalvo::server::posting
