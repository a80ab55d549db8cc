// 报损单 and 赠送单 (goods leave the sending store at its average cost) and
// 获赠单 and 报溢单 (goods enter the receiving store at its own average cost):
// two shapes, told apart by the data below. 库存商品 and the kind's own
// subject move by the total; a 赠送单 adds its points change to the partner.

#include "common/system_subjects.h"
#include "server/posting/block_checks.h"
#include "server/posting/posting_families.h"
#include "server/posting/stock_movements.h"
#include "server/posting/subject_movement.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

struct StockChangeKind {
    QString kind;
    bool outgoing;        // goods leave `chstoreid`; otherwise they enter `jhstoreid`
    QString emptyStore;   // the audit's refusal when the store is not entered
    QString noLines;      // the audit's refusal of a document without lines
    QString emptyPartner; // the audit's refusal when the partner is not entered; "": none needed
    bool points;          // the partner's points move by the header's `jfchange`
    QString subject;      // rises by the total

    QStringView storeColumn() const { return outgoing ? u"chstoreid" : u"jhstoreid"; }
};

// 库存商品 out (or in) and the kind's subject up by the total; the partner's points.
void BookStockChange(Posting &posting, const StockChangeKind &kind, double total)
{
    const double points = kind.points ? posting.header().number(u"jfchange") : 0;
    if (Record *partner = points != 0 ? posting.partner() : nullptr)
        partner->add(u"jf", points * posting.direction());
    if (total == 0)
        return;
    const double stockSign = kind.outgoing ? -1 : 1;
    SubjectMovement(posting, subject::kStock, stockSign * total, Toward(stockSign, total));
    SubjectMovement(posting, kind.subject, total, Increase(total));
}

// Outgoing goods at cost; incoming goods at the store's average cost before they arrive.
double MoveLine(Posting &posting, const StockChangeKind &kind, Record &row, Record &line)
{
    const double quantity = line.number(u"number");
    if (kind.outgoing)
        return CostedIssue(posting, row, line, quantity);
    const double value = AverageCost(posting, row, quantity);
    StockMovement(row, quantity, value);
    line.set(u"rknumber", quantity);
    line.set(u"rkmoney", value);
    return value;
}

void AuditStockChange(Posting &posting, const StockChangeKind &kind)
{
    RequireReference(posting.header(), kind.storeColumn(), kind.emptyStore);
    RequireLines(posting, kind.noLines);
    if (!kind.emptyPartner.isEmpty())
        RequireReference(posting.header(), u"customerid", kind.emptyPartner);
    StockBook &store = posting.stock(kind.storeColumn());
    double total = 0;
    for (Record *line : posting.lines())
        total += MoveLine(posting, kind, store.require(line->integer(u"goodsid")), *line);
    BookStockChange(posting, kind, total);
}

// Undoes a line: outgoing goods come back as they left; incoming goods leave again, a row
// emptied by it handing its remaining value on. Answers the value moved.
double UndoLine(Posting &posting, const StockChangeKind &kind, StockBook &store, const Record &line)
{
    const qint64 goods = line.integer(u"goodsid");
    if (kind.outgoing) {
        StockMovement(store, goods, line.number(u"cknumber"), line.number(u"ckmoney"));
        return line.number(u"ckmoney");
    }
    Record &row = StockMovement(store, goods, -line.number(u"rknumber"), -line.number(u"rkmoney"));
    NegativeStockCheck(posting, row);
    return RemainderSweep(row, line.number(u"rkmoney"));
}

void ReverseStockChange(Posting &posting, const StockChangeKind &kind)
{
    StockBook &store = posting.stock(kind.storeColumn());
    double total = 0;
    for (const Record *line : posting.lines())
        total += UndoLine(posting, kind, store, *line);
    BookStockChange(posting, kind, total);
}

KindBlocks StockChangeKindBlocks(const StockChangeKind &kind)
{
    return Kind(
        kind.kind, [kind](Posting &posting) { AuditStockChange(posting, kind); },
        [kind](Posting &posting) { ReverseStockChange(posting, kind); }, {subject::kStock, kind.subject});
}

} // namespace

QList<KindBlocks> LossGiftKinds()
{
    const QList<StockChangeKind> kinds = {
        {u"报损单"_s, true, text::kEnterSendingStore, u"请录入报损的商品。"_s, {}, false, subject::kStockLoss},
        {u"赠送单"_s, true, text::kEnterSendingStore, u"请输入赠送的商品。"_s, u"请输入往来客商。"_s, true,
         subject::kGiftGiven},
        {u"获赠单"_s, false, text::kEnterReceivingStore, u"请录入获赠的商品。"_s, text::kEnterPartner, false,
         subject::kGiftReceivedIncome},
        {u"报溢单"_s, false, u"请录入分店仓库。"_s, u"请录入报溢的商品。"_s, {}, false, subject::kStockSurplusIncome},
    };
    QList<KindBlocks> blocks;
    for (const StockChangeKind &kind : kinds)
        blocks << StockChangeKindBlocks(kind);
    return blocks;
}

} // namespace kalvo::server::posting
