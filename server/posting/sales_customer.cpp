#include "server/posting/sales_customer.h"

#include "common/document_kinds.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/settings_row.h"
#include "server/transaction/refusal.h"

namespace kalvo::server::posting {
namespace {

const QString kDiscountKey = QStringLiteral("打折配置");

double NumberOrFail(const QString &text)
{
    const auto number = ParseWireNumber(text);
    if (!number)
        Fail(QStringLiteral("the discount setting '%1' is not a number").arg(text));
    return *number;
}

} // namespace

std::optional<QString> MemberLevel(db::Connection &db, double points)
{
    static const QStringList kSwitches = {QStringLiteral("购买次数积分率"), QStringLiteral("自动打折"),
                                          QStringLiteral("打折依据")};
    static const QStringList kLevels = {QStringLiteral("一级会员"), QStringLiteral("二级会员"),
                                        QStringLiteral("三级会员"), QStringLiteral("四级会员"),
                                        QStringLiteral("五级会员"), QStringLiteral("六级会员"),
                                        QStringLiteral("七级会员")};
    qsizetype reached = 0;
    for (const QString &name : db::SettingNames(db, kDiscountKey)) {
        if (!kSwitches.contains(name) && NumberOrFail(name) <= points)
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
    if (points > 0) {
        if (const auto level = MemberLevel(posting.db(), customer->number(u"jf")))
            customer->set(u"hyjb", *level);
    }
}

void ReceivableLimitCheck(Posting &posting, const Record &customer)
{
    const double limit = customer.number(u"ysuplimit");
    const Record &header = posting.header();
    const double receivable = customer.number(u"ysmoney") + header.number(u"cjmoney") - header.number(u"sfmoney");
    if (limit != 0 && receivable > limit && !posting.confirmed())
        Refuse(customer.text(u"name") + QStringLiteral("的应收款已经超过其应收上限，是否继续发货。"));
}

PriceMemory::PriceMemory(Posting &posting) : posting_(posting)
{
    const Record &header = posting.header();
    on_ = posting.kind() == kind::kWholesale && !header.isEmptyReference(u"customerid")
          && db::SettingIsTrue(posting.db(), QStringLiteral("其它配置"), QStringLiteral("启用客户价格跟踪"));
    if (!on_)
        return;
    const QList<Record *> rows = posting.rowsForGoods(QStringLiteral("customergoods"), QStringLiteral("*"),
                                                      QStringLiteral("customerid = ?"),
                                                      {header.integer(u"customerid")});
    for (Record *row : rows)
        byGoods_.insert(row->integer(u"goodsid"), row);
    layout_ = std::make_shared<const RecordLayout>(
        QStringLiteral("customergoods"), posting.db().columnsOf(QStringLiteral("customergoods")));
}

void PriceMemory::remember(const Record &line)
{
    if (!on_)
        return;
    const qint64 goodsId = line.integer(u"goodsid");
    Record *row = byGoods_.value(goodsId);
    if (!row) {
        Record added = Record::Empty(layout_);
        added.set(u"id", db::NextTableId(posting_.db(), QStringLiteral("customergoods")));
        added.set(u"customerid", posting_.header().integer(u"customerid"));
        added.set(u"goodsid", goodsId);
        row = &posting_.append(std::move(added));
        byGoods_.insert(goodsId, row);
    }
    row->set(u"price", line.number(u"price"));
    row->set(u"zk", line.number(u"zk"));
}

} // namespace kalvo::server::posting
