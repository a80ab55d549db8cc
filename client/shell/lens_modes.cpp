/*
 * Describes two input dialogs as tables of boxes and registers them by name. PowerRange asks for
 * two ranges of lens powers with an interval each: its check runs RefuseRange on both, and its
 * answers come from RangeAnswers, which turns powers into whole numbers of steps. Both work on
 * sizes without sign, and the answers rely on the check having passed. LensQuantityPrice only lays
 * out its boxes and sets no check or answers for the dialog as a whole.
 */
#include "client/shell/lens_modes.h"

#include "client/shell/dialog_mode_table.h"
#include "client/core/number_check.h"
#include "client/shell/tfdialog.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Lens powers go in steps of 0.25.
constexpr double kPowerStep = 0.25;

const QStringList kIntervals{u"0.25"_s, u"0.50"_s, u"0.75"_s, u"1.00"_s, u"1.25"_s, u"1.50"_s,
                             u"1.75"_s, u"2.00"_s, u"2.25"_s, u"2.50"_s, u"2.75"_s, u"3.00"_s};

// The whole steps of 0.25 in a power's size (1.10 counts as 4).
qint64 Steps(double power)
{
    // The sign is dropped, so -6.00 and 6.00 both give 24.
    return static_cast<qint64>(std::trunc(std::abs(power) / kPowerStep));
}

double Power(const TFdialog &dialog, const QString &box)
{
    // Text that is no number counts as 0, so RefuseRange tests the boxes itself before it compares
    // them.
    return DecimalNumber(BoxText(dialog, box)).value_or(0);
}

// A range from box `from` to box `to`: both numbers, the start's steps not above the end's.
std::optional<Refusal> RefuseRange(const TFdialog &dialog, const QString &from, const QString &to,
                                   const QString &notANumber)
{
    for (const QString &box : {from, to})
        if (!DecimalNumber(BoxText(dialog, box)))
            return Refusal{notANumber, box};
    // Steps are compared, not the numbers: 1.10 to 1.00 passes as 4 against 4, while -6.00 to
    // -2.00 is refused as 24 against 8. The refusal names the start box.
    if (Steps(Power(dialog, from)) > Steps(Power(dialog, to)))
        return Refusal{u"起始度数不能大于终止度数。"_s, from};
    return std::nullopt;
}

// The start's steps, then the intervals from the start to the end. The end
// counts by its size, as the start does, so that a range of minus powers
// ends where it was asked to.
QStringList RangeAnswers(const TFdialog &dialog, const QString &from, const QString &to, const QString &interval)
{
    const qint64 start = Steps(Power(dialog, from));
    // The span runs from the start cut down to a whole step. For 1.10 to 2.00 at 0.50 the start is
    // 4 steps, or 1.00, the span 1.00 and the count 2; measured from 1.10 it would be 1. A last
    // interval that does not fit whole is dropped.
    const double span = std::abs(Power(dialog, to)) - static_cast<double>(start) * kPowerStep;
    const auto count = static_cast<qint64>(std::trunc(std::abs(span / Power(dialog, interval))));
    return {QString::number(start), QString::number(count)};
}

// `d` may bring the two starting powers, sphere then cylinder; a missing one leaves its box empty.
ModeTable PowerRange(const QStringList &d)
{
    const auto power = [](const QString &name, const QString &text, const QString &required, const QString &before) {
        return DialogBox{.name = name, .text = text, .width = 50, .before = before, .required = required};
    };
    const auto interval = [](const QString &name, const QString &before, BoxEnter enter) {
        return DialogBox{.name = name,
                         .kind = BoxKind::List,
                         .text = kIntervals.first(),
                         .width = 64,
                         .items = kIntervals,
                         .before = before,
                         .enter = enter};
    };
    return {.groups = {{u"请输入度数范围"_s,
                        {{u"屈光度范围："_s,
                          {power(u"edit1"_s, d.value(0), u"请输入起始屈光度。"_s, {}),
                           power(u"edit2"_s, u"6.00"_s, u"请输入终止屈光度。"_s, u"至"_s)}},
                         {u"散光度范围："_s,
                          {power(u"edit3"_s, d.value(1), u"请输入起始散光度。"_s, {}),
                           power(u"edit4"_s, u"0.00"_s, u"请输入终止散光度。"_s, u"至"_s)},
                          8},
                         {u"屈光度间隔："_s,
                          {interval(u"combobox1"_s, {}, BoxEnter::Chain),
                           interval(u"combobox2"_s, u"散光度间隔："_s, BoxEnter::Confirms)},
                          8}}}},
            .padding = 5,
            .confirms = true,
            .check = [](const TFdialog &dialog) -> std::optional<Refusal> {
                if (auto refusal = RefuseRange(dialog, u"edit1"_s, u"edit2"_s, u"屈光度输入不正确。"_s))
                    return refusal;
                return RefuseRange(dialog, u"edit3"_s, u"edit4"_s, u"散光度输入不正确。"_s);
            },
            .answers =
                [](const TFdialog &dialog) {
                    // Six answers in a fixed order: start and count of the first range, start and
                    // count of the second, then the two intervals as text. Ranges 1.00 to 6.00 and
                    // 0.00 to 0.00, both at 0.25, give "4", "20", "0", "0", "0.25", "0.25".
                    return RangeAnswers(dialog, u"edit1"_s, u"edit2"_s, u"combobox1"_s) +
                           RangeAnswers(dialog, u"edit3"_s, u"edit4"_s, u"combobox2"_s) +
                           QStringList{BoxText(dialog, u"combobox1"_s), BoxText(dialog, u"combobox2"_s)};
                }};
}

ModeTable LensQuantityPrice(const QStringList &)
{
    return {.caption = u"镜片数量价格"_s,
            .groups = {{u"请输入数量和价格"_s,
                        {NumberRow(u"镜片数量"_s, u"edit1"_s, {}, u"请输入数量"_s, 120),
                         {u"镜片价格"_s, {{.name = u"edit2"_s, .width = 120, .check = BoxCheck::NumberIfGiven}}}}}}};
}

} // namespace

void AddLensModes(QHash<QString, DialogModeFactory> &modes)
{
    AddTableMode(modes, u"度数范围录入"_s, PowerRange);
    AddTableMode(modes, u"镜片数量价格录入"_s, LensQuantityPrice);
}

} // namespace kalvo::client
