/*
 * Works out the detail window's caption and the positions and texts of its condition strip as
 * plain data, with text measuring left to a callback. The same pass over the condition rows also
 * picks up the condition value and the deal amount.
 */
#include "client/query/detail/detail_build.h"

#include "client/query/readset_rows.h"
#include "client/core/detail_kinds.h"
#include "common/split_text.h"
#include "common/wire_number.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {
constexpr int kStripLeft = 7;
constexpr int kFirstLineTop = 12;
constexpr int kLineHeight = 30;

// The box text of a condition row.
QString BoxText(const ReadsetRow &row)
{
    if (row.content.isEmpty())
        return row.cfname == u"起始日期" ? u"期初"_s : row.cfname == u"终止日期" ? u"今天"_s : u"全部"_s;
    return row.cfname.contains(u"库存余额") ? CutTwoDecimals(row.content) : row.content;
}

} // namespace

QString DetailCaption(const QString &kind)
{
    const QString &caption = DetailKindNamed(kind).caption;
    // Without a caption of its own a kind loses its last two characters, as 商品分布查询 would give
    // 商品分布; qMin keeps a shorter name from being chopped by more than it has.
    return caption.isEmpty() ? kind.chopped(qMin<qsizetype>(2, kind.size())) : caption;
}

QString CutTwoDecimals(const QString &text)
{
    const QStringList pieces = SplitText(text, u"."_s);
    if (pieces.size() != 2)
        return text;
    return pieces[0] + u'.' + pieces[1].left(2);
}

ConditionStrip LayOutConditionStrip(const QString &kind, const QList<ReadsetRow> &rows, int width,
                                    const std::function<int(const QString &)> &labelWidth)
{
    ConditionStrip strip;
    const bool balanceFromDeal = DetailKindNamed(kind).balanceFromDeal;
    int x = kStripLeft;
    int lineTop = kFirstLineTop;
    for (const ReadsetRow &row : rows) {
        if (row.wobject != u"edit")
            continue;
        // Content that is no number counts as a deal amount of 0.
        if (balanceFromDeal && row.cfname == u"成交金额")
            strip.dealAmount = ParseWireNumber(row.content).value_or(0);
        const int label = labelWidth(row.cfname);
        // With width 400, x 250, a label of 60 and a box of 90, the pair needs 409, so it starts
        // again at x 7 one line lower.
        if (width < x + label + row.width + 9) {
            x = kStripLeft;
            lineTop += kLineHeight;
        }
        // A row's own place is applied after the wrap and so overrules it; 0 means no own place.
        x = row.lft != 0 ? row.lft : x;
        lineTop = row.tp != 0 ? row.tp : lineTop;
        strip.items.append({.caption = row.cfname,
                            .labelLeft = x,
                            .labelTop = lineTop,
                            .text = BoxText(row),
                            .boxLeft = x + label + 3,
                            .boxTop = lineTop - 4,
                            .boxWidth = row.width});
        if (!row.content.isEmpty())
            strip.conditionValue = row.content;
        // The box ends at label + width + 3, so 35 pixels stay free before the next caption.
        x += label + row.width + 38;
    }
    // Measured from the line of the last item: a single line at 12 gives a height of 42.
    strip.height = strip.items.isEmpty() ? 0 : lineTop + kLineHeight;
    return strip;
}

} // namespace kalvo::client
