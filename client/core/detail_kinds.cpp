/*
 * Holds the table of detail window kinds and finds a kind by its name. Kinds() spells out the
 * rows, with small helpers for the shapes that recur; Table() builds them once, on first use, and
 * keeps them for the rest of the program. DetailKindTable() hands out the whole list and
 * DetailKindNamed() a single row, both by reference into data that does not change. The windows
 * and their callers thus read the same settings for a kind.
 */
#include "client/core/detail_kinds.h"

#include "common/named_rows.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

using A = DetailRowTarget;
using B = DetailBar;

// A stock ledger: the goods' moves with the running stock.
const QString kStockLedger = u"id:i rq:t djtype:t50 number:t50 description:t50 storename:t rknumber:f rkmoney:f "
                             u"cknumber:f ckmoney:f kcnumber:f kcmoney:f"_s;
// A partner's receivable or payable with the running balance.
const QString kPartnerLedger = u"id:i rq:t djtype:t50 number:t50 description:t50 zjmoney:f jsmoney:f ljmoney:f"_s;
// A subject's lines with the running balance.
const QString kSubjectLedger =
    u"id:i rq:t djtype:t50 number:t50 subjectname:t70 description:t50 zjmoney:f jsmoney:f ljmoney:f"_s;
// A partner's statement: each goods line of its documents.
const QString kStatement = u"id:i rq:t djtype:t50 djnumber:t50 description:t50 goodsnumber:t50 goodsname:t70 "
                           u"number:t50 price:t50 je:t50 zjmoney:f jsmoney:f ljmoney:f"_s;
// A subject's amount month by month.
const QString kSubjectMonths = u"id:i yf:t bymoney:f ljmoney:f"_s;

// A row states only what differs from the defaults of DetailKind, and its members must follow the
// order of their declaration, as C++ demands of designated initializers. What is left out counts
// too: "借转商品销售明细查询" gives only its name, so it has no button, yet its double click still opens the
// document. A kind that must open nothing has to say A::None, as "职员签到明细查询" does.
QList<DetailKind> Kinds()
{
    // Without `readTemp` the kind is read from the account set. The title comes from the name less
    // its last two characters, so "进货明细查询" is titled "进货明细"; a kind that needs another title, sums
    // or the filledByCaller flag is written out in full below.
    const auto documents = [](const QString &name, const QString &readTemp = {}) {
        return DetailKind{.name = name, .bar = B::ViewDocument, .readTemp = readTemp};
    };
    // Leaves the chart at AmountByMonth and the double click at the row's document; the kinds that
    // chart something else name their DetailChart in a full row.
    const auto chart = [](const QString &name, const QString &readTemp) {
        return DetailKind{.name = name, .bar = B::Chart, .readTemp = readTemp};
    };
    // These names end in "详情", not "查询", so the caption repeats the whole name to keep the title
    // from losing its last two characters. `ledgerKey` is the other party of the kind: a staff
    // member's collections list customers, so the current row's key stands for customer.id.
    const auto collections = [](const QString &name, const QString &ledgerKey) {
        return DetailKind{.name = name, .bar = B::Collections, .printedWhole = true, .rowTarget = A::Ledger,
                          .caption = name, .ledgerKey = ledgerKey};
    };
    // clang-format off
    return {
        documents(u"进货明细查询"_s),
        documents(u"商品销售明细查询"_s),
        documents(u"客户销售明细查询"_s),
        documents(u"职员销售明细查询"_s),
        documents(u"仓库销售明细查询"_s),
        documents(u"同价调拨明细查询"_s),
        documents(u"变价调拨明细查询"_s),
        {.name = dkind::kStockDetail, .bar = B::ViewDocument, .readTemp = kStockLedger, .filledByCaller = true,
         .summed = {u"入库数量"_s, u"出库数量"_s, u"入库金额"_s, u"出库金额"_s}},
        {.name = dkind::kStockMovementDetail, .bar = B::ViewDocument, .readTemp = kStockLedger,
         .caption = u"商品进销存变动明细"_s},
        documents(u"报损明细查询"_s),
        documents(u"报溢明细查询"_s),
        documents(u"赠送明细查询"_s),
        documents(u"获赠明细查询"_s),
        documents(u"商品调价明细查询"_s),
        documents(u"借进商品明细查询"_s),
        documents(u"借出商品明细查询"_s),
        {.name = u"现金银行明细查询"_s, .bar = B::ViewDocument, .readTemp = kSubjectLedger, .filledByCaller = true},
        {.name = dkind::kReceivableDetail, .bar = B::ViewDocument, .readTemp = kPartnerLedger,
         .summed = {u"应收增加"_s, u"应收减少"_s}},
        {.name = dkind::kPayableDetail, .bar = B::ViewDocument, .readTemp = kPartnerLedger,
         .summed = {u"应付增加"_s, u"应付减少"_s}},
        documents(u"费用支出明细查询"_s, kSubjectLedger),
        documents(u"其它收入明细查询"_s, kSubjectLedger),
        documents(u"固定资产明细查询"_s, kSubjectLedger),
        documents(u"职员回款明细查询"_s),
        documents(u"客户回款明细查询"_s),
        documents(u"经营情况明细查询"_s, kSubjectLedger),
        documents(u"资产负债表(树形表)明细查询"_s, kSubjectLedger),
        documents(u"销售成本明细查询"_s),
        documents(u"拆装/生产明细查询"_s),
        documents(dkind::kReceivableStatement, kStatement),
        documents(dkind::kPayableStatement, kStatement),
        documents(u"职员验光次数明细查询"_s),
        documents(u"职员制镜数量明细查询"_s),
        {.name = dkind::kReceivableDocumentDetail, .bar = B::ViewDocument, .balanceFromDeal = true},
        {.name = u"借转商品销售明细查询"_s},
        {.name = dkind::kPurchaseChannels, .bar = B::PartnerRecord, .rowTarget = A::PartnerRecord},
        {.name = dkind::kAttendanceDetail, .bar = B::Plain, .rowTarget = A::None},
        {.name = dkind::kGoodsSalesByMonth, .bar = B::Chart,
         .readTemp = u"id:i yf:t qsdate:t zzdate:t byxsnumber:f ljxsnumber:f byxsmoney:f ljxsmoney:f"_s,
         .filledByCaller = true, .chart = DetailChart::SalesByMonth},
        {.name = u"现金银行每月比较查询"_s, .bar = B::Chart, .readTemp = kSubjectMonths, .filledByCaller = true},
        chart(u"费用支出每月比较查询"_s, kSubjectMonths),
        chart(u"其它收入每月比较查询"_s, kSubjectMonths),
        chart(u"固定资产每月比较查询"_s, kSubjectMonths),
        chart(u"经营情况每月比较查询"_s, kSubjectMonths),
        chart(u"资产负债表(树形表)每月比较查询"_s, kSubjectMonths),
        chart(u"资产负债表(平衡表)每月比较查询"_s, kSubjectMonths),
        {.name = dkind::kGoodsByStore, .bar = B::Chart, .readTemp = u"id:i storename:t50 kcnumber:f cbjj:f kcmoney:f"_s,
         .rowTarget = A::None, .chart = DetailChart::StoreStock, .pricedByBasis = true},
        {.name = dkind::kSingleGoodsAnalysis, .bar = B::Plain, .readTemp = u"id:i fxxm:t50 qnhj:f"_s,
         .caption = u"单品分析"_s, .monthColumns = true},
        {.name = dkind::kStocktakeDifferences, .bar = B::AutoStocktake, .caption = dkind::kStocktakeDifferences},
        {.name = dkind::kStoreLimits, .bar = B::StoreLimits, .rowTarget = A::StoreLimits},
        collections(dkind::kStaffCollections, u"customer.id"_s),     // the customers of one staff member
        collections(dkind::kCustomerCollections, u"employee.id"_s), // the staff members of one customer
    };
    // clang-format on
}

// A local static is built on the first call, and by one thread only. Its rows copy this file's
// string constants, so it must not be called from the static initializer of another file, which
// may run before those constants exist.
const NamedRows<DetailKind> &Table()
{
    static const NamedRows<DetailKind> table(Kinds());
    return table;
}

} // namespace

const QList<DetailKind> &DetailKindTable()
{
    return Table().rows();
}

// The answer is never null and stays valid for the whole program, so callers may keep the
// reference. An unknown name shares one default row, recognizable by its empty `name`.
const DetailKind &DetailKindNamed(const QString &name)
{
    static const DetailKind none;
    const DetailKind *kind = Table().find(name);
    return kind ? *kind : none;
}

} // namespace kalvo::client
