#pragma once
// What a sale does to its customer beyond the balance: the purchase counters
// (money spent, points, purchases) with the member level they reach, the
// receivable-limit question, and the per-customer price memory of 批发单.

#include "server/posting/posting.h"

#include <optional>

namespace kalvo::server::posting {

// The member level ("一级会员" … "七级会员") that `points` reach: the number of level thresholds
// (the "打折配置" rows other than its three switches, each named by its threshold) not above
// `points`; nullopt for none or more than seven. An empty threshold counts as 0; one that is
// not a number throws db::SettingNotANumber.
std::optional<QString> MemberLevel(db::Connection &db, double points);

// The customer's money spent (`xfmoney`), points (`jf`) and purchases (`gmcs`) move by the
// header's `sfmoney`, by `points` and by one (back on a reversal), when the sale paid or gave
// points and its customer exists; a sale that gave points sets the member level again.
void CustomerCounters(Posting &posting, double points);

// Asks whether to go on when the sale takes the customer's receivable above its limit.
void ReceivableLimitCheck(Posting &posting, const Record &customer);

// The last unit price and discount of each goods sold to the customer, when price tracking is
// on ("其它配置" / "启用客户价格跟踪") for a 批发单 that names a customer.
class PriceMemory
{
public:
    explicit PriceMemory(Posting &posting);
    void remember(const Record &line);

private:
    Posting &posting_;
    bool on_ = false;
    std::shared_ptr<const RecordLayout> layout_;
    QHash<qint64, Record *> byGoods_;
};

} // namespace kalvo::server::posting
