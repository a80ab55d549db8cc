#pragma once
// What the detail window builds from its kind before the first run: its
// caption and its read-only condition strip. The strip flows the kind's
// shown "edit" condition rows left to right from x 7 on lines 30 apart
// (first line at 12), a caption and a box each, wrapping when the next pair
// would pass the strip's width; a row with its own place (`lft`, `tp`) moves
// the flow there. A box shows the row's content, "全部" when empty ("期初"
// for "起始日期", "今天" for "终止日期"); a caption with "库存余额" shows its
// content cut to two decimals.

#include <QList>
#include <QString>
#include <functional>

namespace kalvo::client {

struct ReadsetRow;

// The window's caption for `kind`.
QString DetailCaption(const QString &kind);

// A text cut after the second decimal when it splits at "." in exactly two
// pieces ("12.3456" gives "12.34"; "7.5", "8" and "1.2.3" stay); never rounded.
QString CutTwoDecimals(const QString &text);

struct StripItem {
    QString caption;
    int labelLeft = 0;
    int labelTop = 0;
    QString text; // the box's
    int boxLeft = 0;
    int boxTop = 0;
    int boxWidth = 0;
};

struct ConditionStrip {
    QList<StripItem> items;
    int height = 0;         // none without an item
    QString conditionValue; // the last non-empty content
    double dealAmount = 0;  // 应收单据明细查询: the content of "成交金额"
};

// The strip of `kind` from its shown condition rows in `ord` order, for a
// strip `width` pixels wide; `labelWidth` measures a caption.
ConditionStrip LayOutConditionStrip(const QString &kind, const QList<ReadsetRow> &rows, int width,
                                    const std::function<int(const QString &)> &labelWidth);

} // namespace kalvo::client
