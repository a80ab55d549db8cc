// 商品调价单 (a quantity of each goods in one store is revalued from the
// store's average cost to the line's new unit cost; the change goes to
// 库存商品 and 成本调价收入) and 拆装/生产单 (materials leave the sending
// store at cost, products enter the receiving store at their line amount;
// the difference goes to 库存商品 and 商品拆装/生产差价). An assembly in one
// store works on one copy of each stock row, so a goods on both sides is
// updated from its current values.

#include "common/system_subjects.h"
#include "server/posting/block_checks.h"
#include "server/posting/posting_families.h"
#include "server/posting/stock_movements.h"
#include "server/posting/subject_movement.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// Revalues the line's quantity of the row from its average cost to the line's price; the line
// records a rise in `rkmoney`, anything else as a fall in `ckmoney`. Answers the change.
double Revalue(Posting &posting, Record &row, Record &line)
{
    const double onHand = row.number(u"kcnumber");
    const double quantity = line.number(u"number");
    if (onHand == 0)
        Refuse(u"【%1】的库存数量为零，不能调价。"_s.arg(GoodsName(posting, row.integer(u"goodsid"))));
    if (quantity > onHand)
        Refuse(u"【%1】的调价数量已经超过了其库存数量。"_s.arg(GoodsName(posting, row.integer(u"goodsid"))));
    const double oldValue = quantity * (row.number(u"kcmoney") / onHand);
    const double newValue = line.number(u"price") * quantity;
    row.set(u"kcmoney", (row.number(u"kcmoney") + newValue) - oldValue);
    NegativeStockCheck(posting, row);
    const double change = newValue - oldValue;
    if (change > 0) {
        line.set(u"rknumber", 0.0);
        line.set(u"rkmoney", change);
    } else {
        line.set(u"cknumber", 0.0);
        line.set(u"ckmoney", std::abs(change)); // 0, not -0, when nothing changed
    }
    return change;
}

void AuditRevaluation(Posting &posting)
{
    RequireReference(posting.header(), u"jhstoreid", u"请录入分店仓库。"_s);
    RequireLines(posting, u"请录入调价的商品。"_s);
    StockBook &store = posting.stock(u"jhstoreid");
    double total = 0;
    for (Record *line : posting.lines())
        total += Revalue(posting, store.require(line->integer(u"goodsid")), *line);
    StockValueMovement(posting, subject::kRevaluationIncome, total);
}

// Takes the change back; the row must keep some quantity.
void ReverseRevaluation(Posting &posting)
{
    StockBook &store = posting.stock(u"jhstoreid");
    double total = 0;
    for (const Record *line : posting.lines()) {
        Record &row = store.require(line->integer(u"goodsid"));
        row.add(u"kcmoney", -(line->number(u"rkmoney") - line->number(u"ckmoney")));
        PositiveStockCheck(posting, row);
        total = (line->number(u"rkmoney") + total) - line->number(u"ckmoney");
    }
    StockValueMovement(posting, subject::kRevaluationIncome, total);
}

// Every line but a product leaves the sending store, every line but a material enters the
// receiving one: a line of another kind does both.
bool LeavesStore(const Record &line)
{
    return line.text(u"sptype") != u"成品"_s;
}

bool EntersStore(const Record &line)
{
    return line.text(u"sptype") != u"原材料"_s;
}

// All materials leave before any product enters.
void AuditAssembly(Posting &posting)
{
    RequireReference(posting.header(), u"chstoreid", text::kEnterSendingStore);
    RequireReference(posting.header(), u"jhstoreid", text::kEnterReceivingStore);
    RequireLines(posting, u"请录入拆装/生产的商品。"_s);
    StockBook &sending = posting.stock(u"chstoreid");
    StockBook &receiving = posting.stock(u"jhstoreid");
    double out = 0;
    for (Record *line : posting.lines()) {
        if (LeavesStore(*line))
            out += CostedIssue(posting, sending.require(line->integer(u"goodsid")), *line, line->number(u"number"));
    }
    double in = 0;
    for (Record *line : posting.lines()) {
        if (!EntersStore(*line))
            continue;
        NegativeStockCheck(
            posting, StockMovement(receiving, line->integer(u"goodsid"), line->number(u"number"), line->number(u"je")));
        in += line->number(u"je");
        line->set(u"rknumber", line->number(u"number"));
        line->set(u"rkmoney", line->number(u"je"));
    }
    StockValueMovement(posting, subject::kAssemblyDifference, in - out);
}

// Materials come back as they left; products leave again, a row emptied by it handing its
// remaining value to what left.
void ReverseAssembly(Posting &posting)
{
    StockBook &sending = posting.stock(u"chstoreid");
    StockBook &receiving = posting.stock(u"jhstoreid");
    double out = 0;
    for (const Record *line : posting.lines()) {
        if (!LeavesStore(*line))
            continue;
        NegativeStockCheck(posting, StockMovement(sending, line->integer(u"goodsid"), line->number(u"cknumber"),
                                                  line->number(u"ckmoney")));
        out += line->number(u"ckmoney");
    }
    double in = 0;
    for (const Record *line : posting.lines()) {
        if (!EntersStore(*line))
            continue;
        Record &row =
            StockMovement(receiving, line->integer(u"goodsid"), -line->number(u"rknumber"), -line->number(u"rkmoney"));
        NegativeStockCheck(posting, row);
        in = (line->number(u"rkmoney") + in) + RemainderSweep(row, 0);
    }
    StockValueMovement(posting, subject::kAssemblyDifference, in - out);
}

} // namespace

QList<KindBlocks> RevaluationAssemblyKinds()
{
    return {Kind(u"商品调价单"_s, AuditRevaluation, ReverseRevaluation, {subject::kStock, subject::kRevaluationIncome}),
            Kind(u"拆装/生产单"_s, AuditAssembly, ReverseAssembly, {subject::kStock, subject::kAssemblyDifference})};
}

} // namespace kalvo::server::posting
