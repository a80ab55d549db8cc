/*
 * Describes each mode as a ModeTable: a caption, groups of rows, and where needed a text for empty
 * boxes and a check on OK. AddGoodsModes registers the functions under their mode names. The
 * defaults in d are matched to boxes by position and read with value(), which gives an empty
 * string past the end of the list, so a caller may pass fewer.
 */
#include "client/shell/goods_modes.h"

#include "client/shell/dialog_mode_table.h"
#include "client/core/number_check.h"
#include "client/shell/tfdialog.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Six number boxes edit1..edit6 under `labels`; the third and fourth stand 9 from their labels.
QList<DialogRow> SixNumbers(const QStringList &labels, const QStringList &texts)
{
    QList<DialogRow> rows;
    // The lists are indexed directly here, so both must hold at least six entries; the callers
    // ensure this by spelling out all six. Box names count from 1, so i = 0 makes edit1. No
    // message for an empty box is passed, because both callers set fillEmpty instead.
    for (int i = 0; i < 6; ++i) {
        DialogRow row = NumberRow(labels[i], u"edit%1"_s.arg(i + 1), texts[i], {}, i == 5 ? 138 : 150);
        row.labelGap = i == 2 || i == 3 ? 9 : 3;
        rows.append(row);
    }
    return rows;
}

// The second default is put in front of the label, so "商品A" gives "商品A的成本单价"; the first is the
// starting price.
ModeTable CostPrice(const QStringList &d)
{
    // "0" is refused as text, so that "0.00" passes.
    return {.caption = u"成本单价"_s,
            .groups = {{u"请输入成本单价"_s,
                        {NumberRow(d.value(1) + u"的成本单价"_s, u"edit1"_s, d.value(0), u"请输入成本单价"_s, 70)}}},
            .check = [](const TFdialog &dialog) -> std::optional<Refusal> {
                // A check refuses by returning the message together with the name of the box it
                // concerns, and passes by returning nullopt.
                if (BoxText(dialog, u"edit1"_s) == u"0"_s)
                    return Refusal{u"请输入成本单价"_s, u"edit1"_s};
                return std::nullopt;
            }};
}

ModeTable CountedQuantity(const QStringList &d)
{
    return {.caption = u"盘点数量"_s,
            .groups = {
                {u"请输入盘点数量"_s, {NumberRow(u"盘点数量"_s, u"edit1"_s, d.value(0), u"请输入盘点数量"_s, 120)}}}};
}

// The unnamed parameter keeps the signature shared by the other tables, so that this one can be
// registered in the same way. The goods number has a plain box of its own instead of a NumberRow.
ModeTable BarcodeCount(const QStringList &)
{
    return {
        .caption = u"条码盘点"_s,
        .groups = {{u"请输入商品编号"_s, {{u"商品编号"_s, {{.name = u"edit1"_s, .required = u"请输入商品编号"_s}}}}}}};
}

// A third default names the goods above the boxes ("A01 商品A").
ModeTable OpeningStock(const QStringList &d)
{
    QList<DialogRow> rows{NumberRow(u"期初数量"_s, u"edit1"_s, d.value(0), u"请输入期初数量"_s),
                          NumberRow(u"期初单价"_s, u"edit2"_s, d.value(1), u"请输入期初单价"_s)};
    // A missing third default reads as empty and leaves just the two number boxes. The note is
    // marked Answer::None because it is text to read, not input.
    if (!d.value(2).isEmpty())
        rows.prepend(
            {u"商品"_s, {{.name = u"goods"_s, .kind = BoxKind::Note, .text = d.value(2), .answer = Answer::None}}});
    return {.caption = u"期初库存商品"_s, .groups = {{u"请输入期初数量和单价"_s, rows}}};
}

ModeTable GoodsPrices(const QStringList &d)
{
    // An empty price is accepted and stands for "0", so the boxes need no message of their own.
    return {.caption = u"修改商品价格"_s,
            .groups = {{u"请输入商品价格"_s,
                        SixNumbers({u"零售价"_s, u"批发价"_s, u"售价3"_s, u"售价4"_s, u"调拨价"_s, u"最近进价"_s},
                                   {d.value(0), d.value(1), d.value(2), d.value(3), d.value(4), d.value(5)})}},
            .fillEmpty = u"0"_s};
}

// The fifth and sixth boxes start with the second and third defaults, so four defaults are enough.
ModeTable GoodsDiscounts(const QStringList &d)
{
    // Defaults of 0.9, 0.8, 0.7 and 0.6 start the boxes as 0.9, 0.8, 0.7, 0.6, 0.8 and 0.7. An
    // empty rate becomes "1", unlike an empty price, which becomes "0".
    return {.caption = u"修改商品折扣"_s,
            .groups = {{u"请输入商品折扣率"_s,
                        SixNumbers({u"零售价折扣率"_s, u"批发价折扣率"_s, u"售价3折扣率"_s, u"售价4折扣率"_s,
                                    u"调拨价折扣率"_s, u"进货价折扣率"_s},
                                   {d.value(0), d.value(1), d.value(2), d.value(3), d.value(1), d.value(2)})}},
            .fillEmpty = u"1"_s};
}

// Both limits must be typed: each row has its own message for an empty box, and no fillEmpty is
// set.
ModeTable StockLimits(const QStringList &d)
{
    return {.caption = u"设置库存上下限"_s,
            .groups = {{u"请输入库存上下限"_s,
                        {NumberRow(u"库存上限"_s, u"edit1"_s, d.value(0), u"请输入库存上限"_s),
                         NumberRow(u"库存下限"_s, u"edit2"_s, d.value(1), u"请输入库存下限"_s, 150, 10)}}}};
}

// The store box takes a typed name as well as a chosen one; Enter in it runs OK.
ModeTable StoreLimits(const QStringList &d)
{
    const DialogBox store{.name = u"edit1"_s, .chooser = 7, .enter = BoxEnter::Confirms, .required = u"请选择仓库"_s};
    // The store takes the name edit1, so the limits are edit2 and edit3 here, while their defaults
    // are still the first and second. In StockLimits the same limits are edit1 and edit2.
    return {.caption = u"批量设置单个仓库上下限"_s,
            .groups = {{u"请选择仓库及输入库存上下限"_s,
                        {{u"分店仓库"_s, {store}},
                         NumberRow(u"库存上限"_s, u"edit2"_s, d.value(0), u"请输入库存上限"_s, 120, 11),
                         NumberRow(u"库存下限"_s, u"edit3"_s, d.value(1), u"请输入库存下限"_s, 120, 10)}}}};
}

ModeTable OpeningBalances(const QStringList &d)
{
    return {.caption = u"期初应收应付款"_s,
            .groups = {{u"请输入期初应收款和应付款"_s,
                        {NumberRow(u"期初应收款"_s, u"edit1"_s, d.value(0)),
                         NumberRow(u"期初应付款"_s, u"edit2"_s, d.value(1))}}},
            .fillEmpty = u"0"_s,
            .check = [](const TFdialog &dialog) -> std::optional<Refusal> {
                // One of the two must be zero: 100 and 0 pass, 100 and 50 are refused. The values
                // are compared as numbers, so "0.00" counts as zero, unlike in CostPrice.
                // DecimalNumber's results are dereferenced untested, so both boxes must already
                // hold numbers when this runs. The refusal names no box, as either could be the
                // one to change.
                if (*DecimalNumber(BoxText(dialog, u"edit1"_s)) != 0 &&
                    *DecimalNumber(BoxText(dialog, u"edit2"_s)) != 0)
                    return Refusal{u"应收款和应付款不能同时为非零值。"_s, {}};
                return std::nullopt;
            }};
}

// Both values may be non-zero together, so this table has no check like that of OpeningBalances;
// an empty box stands for "0".
ModeTable OpeningSpending(const QStringList &d)
{
    return {.caption = u"期初客户消费金额消费积分"_s,
            .groups = {{u"请输入期初客户消费金额及消费积分"_s,
                        {NumberRow(u"期初消费金额"_s, u"edit1"_s, d.value(0)),
                         NumberRow(u"期初消费积分"_s, u"edit2"_s, d.value(1))}}},
            .fillEmpty = u"0"_s};
}

// The amount must be typed, even when it is zero, since an empty box has a message here and no
// fillEmpty.
ModeTable OpeningSubject(const QStringList &d)
{
    return {.caption = u"科目期初"_s,
            .groups = {{u"请输入期初金额"_s, {NumberRow(u"期初金额"_s, u"edit1"_s, d.value(0), u"请输入期初金额"_s)}}}};
}

} // namespace

// The names given here are what HasDialogMode and MakeDialogMode look up, and they can differ from
// the caption on screen: "其它科目期初" shows "科目期初". A caption can change freely, but a changed name
// has to be changed at its callers too.
void AddGoodsModes(QHash<QString, DialogModeFactory> &modes)
{
    AddTableMode(modes, u"成本单价"_s, CostPrice);
    AddTableMode(modes, u"盘点数量"_s, CountedQuantity);
    AddTableMode(modes, u"条码盘点"_s, BarcodeCount);
    AddTableMode(modes, u"期初库存商品"_s, OpeningStock);
    AddTableMode(modes, u"修改商品价格"_s, GoodsPrices);
    AddTableMode(modes, u"修改商品折扣"_s, GoodsDiscounts);
    AddTableMode(modes, u"设置库存上下限"_s, StockLimits);
    AddTableMode(modes, u"设置单个仓库上下限"_s, StoreLimits);
    AddTableMode(modes, u"期初应收应付款"_s, OpeningBalances);
    AddTableMode(modes, u"期初客户消费金额"_s, OpeningSpending);
    AddTableMode(modes, u"其它科目期初"_s, OpeningSubject);
}

} // namespace kalvo::client
