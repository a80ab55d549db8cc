/*
 * Derives the list window's caption, button states and layout name from the kind; the payroll
 * caption also takes the year and month.
 */
#include "client/masterdata/list_kinds.h"

#include "client/masterdata/list_query.h"
#include "client/masterdata/record_kinds.h"
#include "common/document_kinds.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

QString ListCaption(const ListInput &input)
{
    if (input.kind == u"工资录入")
        return u"录入【"_s + input.payYear + u"年"_s + input.payMonth + u"月份的工资】"_s;
    if (input.kind == u"员工录入")
        return u"职员信息"_s;
    const QString caption = EntryStem(input.kind) + u"信息"_s;
    // Asks the same rule that allows deleting ranges, so the hint and the behaviour change
    // together.
    if (DeletesRanges(input.kind))
        return caption + u"       【提示：可以按住SHIFT键用鼠标选择多行商品进行批量删除。】"_s;
    return caption;
}

SeventhButton SeventhButtonOf(const QString &kind)
{
    if (IsPartnerKind(kind))
        return {u"打印信封(&X)"_s, true, true};
    // The wider goods test shows the button and the narrower one enables it, so a kind that passes
    // just the wider one sees it greyed.
    if (IsGoodsKind(kind, true))
        return {u"打印标签(&B)"_s, true, IsGoodsKind(kind)};
    return {u"打印信封(&X)"_s, false, false};
}

QString ListLayoutName(const QString &kind)
{
    return EntryStem(kind) + u"打印"_s;
}

bool HasLoyaltyRate(const QString &kind)
{
    return IsGoodsKind(kind, true);
}

bool DeletesRanges(const QString &kind)
{
    return IsGoodsKind(kind);
}

} // namespace kalvo::client
