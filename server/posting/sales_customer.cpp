/*
 * Carries a sale through to its customer record and to the prices remembered for that customer.
 * CustomerCounters moves the stored totals and then has MemberLevel turn the new point total into
 * a level, while ReceivableLimitCheck reads the balance before the sale is booked on it.
 * PriceMemory loads the customer's rows once when constructed, and remember() then updates or
 * appends through the same hash.
 */
#include "server/posting/sales_customer.h"

#include "common/document_kinds.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/settings_row.h"
#include "server/transaction/refusal.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

const QString kDiscountKey = u"打折配置"_s;
// The configuration window's name for a level's threshold.
const QString kThreshold = u"客户消费积分大于等于"_s;

} // namespace

std::optional<QString> MemberLevel(db::Connection &db, double points)
{
    static const QStringList kSwitches = {u"购买次数积分率"_s, u"自动打折"_s, u"打折依据"_s};
    static const QStringList kLevels = {u"一级会员"_s, u"二级会员"_s, u"三级会员"_s, u"四级会员"_s,
                                        u"五级会员"_s, u"六级会员"_s, u"七级会员"_s};
    qsizetype reached = 0;
    for (const QString &name : db::SettingNames(db, kDiscountKey)) {
        // The row name itself is the threshold, so row order does not matter and equality counts:
        // with thresholds 0, 100 and 500, 120 points reach two and give 二级会员.
        if (!kSwitches.contains(name) && db::SettingNumber(kThreshold, name) <= points)
            ++reached;
    }
    if (reached < 1 || reached > kLevels.size())
        return std::nullopt;
    return kLevels[reached - 1];
}

void CustomerCounters(Posting &posting, double points)
{
    const double paid = posting.header().number(u"sfmoney");
    Record *customer = (paid != 0 || points != 0) ? posting.partner() : nullptr;
    if (!customer)
        return;
    customer->add(u"xfmoney", paid * posting.direction());
    customer->add(u"jf", points * posting.direction());
    customer->add(u"gmcs", posting.direction());
    // Runs after `jf` has moved, so on a reversal the level is worked out from the lowered total;
    // when no level is found, `hyjb` keeps its value.
    if (points > 0) {
        if (const auto level = MemberLevel(posting.db(), customer->number(u"jf")))
            customer->set(u"hyjb", *level);
    }
}

void ReceivableLimitCheck(Posting &posting, const Record &customer)
{
    const double limit = customer.number(u"ysuplimit");
    const Record &header = posting.header();
    // The balance does not hold this sale yet, so its unpaid part is added here: 900 owed, 300
    // agreed and 100 paid give 1100, which asks at a limit of 1000. A limit of 0 means none.
    const double receivable = customer.number(u"ysmoney") + header.number(u"cjmoney") - header.number(u"sfmoney");
    if (limit != 0 && receivable > limit && !posting.confirmed())
        Refuse(customer.text(u"name") + u"的应收款已经超过其应收上限，是否继续发货。"_s);
}

PriceMemory::PriceMemory(Posting &posting) : posting_(posting)
{
    const Record &header = posting.header();
    on_ = posting.kind() == kind::kWholesale && !header.isEmptyReference(u"customerid") &&
          db::SettingIsTrue(posting.db(), u"其它配置"_s, u"启用客户价格跟踪"_s);
    if (!on_)
        return;
    const QList<Record *> rows =
        posting.rowsForGoods(u"customergoods"_s, u"*"_s, u"customerid = ?"_s, {header.integer(u"customerid")});
    for (Record *row : rows)
        byGoods_.insert(row->integer(u"goodsid"), row);
    layout_ = std::make_shared<const RecordLayout>(u"customergoods"_s, posting.db().columnsOf(u"customergoods"_s));
}

void PriceMemory::remember(const Record &line)
{
    if (!on_)
        return;
    const qint64 goodsId = line.integer(u"goodsid");
    Record *row = byGoods_.value(goodsId);
    if (!row) {
        Record added = Record::Empty(layout_);
        added.set(u"id", db::NextTableId(posting_.db(), u"customergoods"_s));
        added.set(u"customerid", posting_.header().integer(u"customerid"));
        added.set(u"goodsid", goodsId);
        row = &posting_.append(std::move(added));
        // Hashing the new row lets a second line of the same goods overwrite its price instead of
        // appending a duplicate, so the last line wins.
        byGoods_.insert(goodsId, row);
    }
    row->set(u"price", line.number(u"price"));
    row->set(u"zk", line.number(u"zk"));
}

} // namespace kalvo::server::posting
