/*
 * Sorts master records into kinds by comparing the whole entry name, so a new or renamed entry
 * belongs to no kind until it is added here. The lending and numbering functions build on these
 * tests to name the columns and settings rows a kind uses.
 */
#include "client/masterdata/record_kinds.h"

#include "common/document_kinds.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

bool IsPartnerKind(const QString &entryName)
{
    static const QStringList kinds = {u"零售客户录入"_s, u"批发客户录入"_s, u"供货商录入"_s};
    return kinds.contains(entryName);
}

bool IsGoodsKind(const QString &entryName, bool service)
{
    static const QStringList kinds = {u"商品录入"_s,     u"镜片录入"_s, u"镜架录入"_s,
                                      u"隐形眼镜录入"_s, u"设备录入"_s, u"其它商品录入"_s};
    // Services count as goods only for a caller that asks for it, as NumberingOf does.
    return kinds.contains(entryName) || (service && entryName == u"服务项目录入");
}

bool IsSubjectKind(const QString &entryName)
{
    static const QStringList kinds = {u"科目录入"_s, u"银行帐户录入"_s, u"费用类型录入"_s, u"其它收入录入"_s,
                                      u"固定资产录入"_s};
    return kinds.contains(entryName);
}

bool IsOpeningLendingKind(const QString &entryName)
{
    // Derived from the column lookup, so a kind counts as opening lending exactly when it has
    // columns.
    return OpeningLendingColumns(entryName).has_value();
}

std::optional<LendingColumns> OpeningLendingColumns(const QString &entryName)
{
    if (entryName == u"期初借进商品录入")
        return LendingColumns{u"qcjjnumber"_s, u"qcjjmoney"_s};
    if (entryName == u"期初借出商品录入")
        return LendingColumns{u"qcjcnumber"_s, u"qcjcmoney"_s};
    return std::nullopt;
}

NumberingRows NumberingOf(const QString &entryName)
{
    QString word;
    // Partner kinds each count under their own word, "零售客户" for "零售客户录入", while the goods kinds
    // and services share one counter under "商品". Other kinds return empty names, which numbered()
    // reports as false.
    if (IsPartnerKind(entryName))
        word = EntryStem(entryName);
    else if (IsGoodsKind(entryName, true))
        word = u"商品"_s;
    else
        return {};
    return {word + u"自动编号当前号码"_s, word + u"自动编号前缀"_s};
}

} // namespace kalvo::client
