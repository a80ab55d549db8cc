/*
 * Describes the dialogs for limits, terms, rates, months, rights and item names as tables of rows
 * and boxes, and registers them by mode name. Each function gets the caller's texts as d and
 * mostly uses them by position to fill the boxes; value() answers an empty text for a missing one,
 * so a short list is fine. Rules that concern a single box stand in the box itself, and the pay
 * month adds a check of the whole dialog.
 */
#include "client/shell/term_modes.h"

#include "client/shell/dialog_mode_table.h"
#include "client/core/number_check.h"
#include "client/shell/pay_entry.h"
#include "client/shell/tfdialog.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The check box below a bevel that applies the values to the caller's whole list.
DialogRow WholeListRow(const QString &caption, int gap)
{
    // The box name is fixed, so a table can hold only one such row.
    return {
        .boxes =
            {{.name = u"checkbox1"_s, .kind = BoxKind::Check, .text = caption, .width = 210, .answer = Answer::Ticked}},
        .gap = gap,
        .bevel = true};
}

// A date box that may be typed into or picked, outside the Enter chain.
DialogRow DateRow(const QString &label, const QString &name, const QString &picker, const QString &text, int gap)
{
    // Each date box has a picker of its own, so two rows in one table need different picker names
    // as well as different box names.
    return {label,
            {{.name = name,
              .kind = BoxKind::Date,
              .text = text,
              .width = 120,
              .picker = picker,
              .enter = BoxEnter::Ignored,
              .check = BoxCheck::Date}},
            gap};
}

ModeTable CreditLimits(const QStringList &d)
{
    // d holds the receivable limit, then the payable one. By the heading a zero means no upper
    // limit, so it must not be read as a limit of nothing.
    return {.caption = u"设置往来限额"_s,
            .groups = {{u"请输入往来限额(为零表示不设上限)"_s,
                        {NumberRow(u"应收上限"_s, u"edit1"_s, d.value(0), u"请输入应收上限。"_s),
                         NumberRow(u"应付上限"_s, u"edit2"_s, d.value(1), u"请输入应付上限。"_s, 150, 10),
                         WholeListRow(u"统一设置当前列表的应收应付上限"_s, 3)}}},
            .padding = 5};
}

ModeTable AccountTerms(const QStringList &d)
{
    // d holds the receivable term, then the payable one.
    return {.groups = {{u"请输入往来期限"_s,
                        {DateRow(u"应收期限"_s, u"edit1"_s, u"DateTimePicker2"_s, d.value(0), 15),
                         DateRow(u"应付期限"_s, u"edit2"_s, u"DateTimePicker3"_s, d.value(1), 13),
                         WholeListRow(u"统一设置当前列表的应收应付期限"_s, 3)}}},
            .padding = 5};
}

ModeTable DueDate(const QStringList &d)
{
    // The box and picker names are those of the receivable row in AccountTerms, but there is no
    // edit2 here.
    return {.groups = {{u"请输入应收期限"_s,
                        {DateRow(u"应收期限"_s, u"edit1"_s, u"DateTimePicker2"_s, d.value(0), 15),
                         WholeListRow(u"统一设置当前列表的应收期限"_s, 13)}}},
            .padding = 5};
}

ModeTable BonusRate(const QStringList &)
{
    // The box starts empty, as the caller's texts are not used. By its label the rate counts
    // points for each 100 spent, so 2 means two points per 100 and not per unit.
    return {.caption = u"积分率设置"_s,
            .groups = {{u"请输入积分率"_s, {NumberRow(u"每消费100所对应的积分"_s, u"edit1"_s, {})}}},
            .confirms = true};
}

// Year and month answer as whole numbers in decimal, so "03" and "3" are one month.
ModeTable PayMonthTable(const QStringList &d)
{
    // Year and month share all rules and differ only in name, text and the message for an empty
    // box.
    const auto whole = [](const QString &name, const QString &text, const QString &required) {
        return DialogBox{.name = name,
                         .text = text,
                         .required = required,
                         .check = BoxCheck::WholeNumber,
                         .answer = Answer::WholeNumber};
    };
    return {.caption = u"哪月工资"_s,
            .groups = {{u"请输入年份，月份(请输入数字)"_s,
                        {{u"年份"_s, {whole(u"edit1"_s, d.value(0), u"请输入年份。"_s)}},
                         {u"月份"_s, {whole(u"edit2"_s, d.value(1), u"请输入月份。"_s)}}}}},
            .check = [](const TFdialog &dialog) -> std::optional<Refusal> {
                // The dereference needs a text that reads as a whole number, so it relies on the
                // box's own checks having passed first. A month of 0 or 13 is then refused, and
                // the refusal names edit2 as the box concerned.
                const qint64 month = *WholeNumber(BoxText(dialog, u"edit2"_s));
                if (month < 1 || month > 12)
                    return Refusal{u"请输入正确的月份。"_s, u"edit2"_s};
                return std::nullopt;
            }};
}

ModeTable RightRange(const QStringList &d)
{
    // d holds the branch range, then the sales range. The sales list starts with an empty item, so
    // neither retail nor wholesale need be chosen. Enter confirms the dialog from both boxes.
    return {.caption = u"权限范围"_s,
            .groups = {{u"请选择用户的权限范围"_s,
                        {{u"分店权限范围"_s,
                          {{.name = u"edit1"_s, .text = d.value(0), .chooser = 7, .enter = BoxEnter::Confirms}}},
                         {u"销售权限范围"_s,
                          {{.name = u"ComboBox1"_s,
                            .kind = BoxKind::List,
                            .text = d.value(1),
                            .width = 90,
                            .items = {QString(), u"零售"_s, u"批发"_s},
                            .enter = BoxEnter::Confirms}},
                          11}}}},
            .groupWidth = 300};
}

ModeTable PriceBasis(const QStringList &)
{
    // There is no r4 among the names, so a button's name does not tell its position.
    return {.caption = u"选择"_s,
            .groups = {RadioGroup(
                u"请选择价格方式"_s,
                {{u"r1"_s, u"成本均价"_s}, {u"r2"_s, u"进货价"_s}, {u"r3"_s, u"零售价"_s}, {u"r5"_s, u"调拨价"_s}}, 0)},
            .groupWidth = 170};
}

ModeTable DocumentEdit(const QStringList &)
{
    // The second choice answers the very word under which AddTermModes registers DocumentTexts.
    // Whoever renames that mode must look at this word too.
    return {.caption = u"选择"_s,
            .groups = {RadioGroup(u"请选择需要修改的内容"_s,
                                  {{u"r1"_s, u"修改本单据的经手人"_s, u"修改经手人"_s},
                                   {u"r2"_s, u"修改本单据的[单据编号/摘要/说明]"_s, u"修改单据编号"_s}},
                                  0, 3, 280)},
            .groupWidth = 300};
}

ModeTable DocumentTexts(const QStringList &d)
{
    // d holds number, summary and remark in this order. No box has a message for being empty,
    // unlike the item names below, so a text may be cleared.
    return {.caption = u"修改单据单号/摘要/说明"_s,
            .groups = {{u"请修改以下内容"_s,
                        {{u"单据编号"_s, {{.name = u"edit1"_s, .text = d.value(0)}}},
                         {u"单据摘要"_s, {{.name = u"edit2"_s, .text = d.value(1), .width = 300}}},
                         {u"单据说明"_s, {{.name = u"edit3"_s, .text = d.value(2), .width = 300}}}}}}};
}

ModeTable PrintItemName(const QStringList &)
{
    return {.caption = u"新项目名称"_s,
            .groups = {{u"请输入项目名称"_s,
                        {{u"项目名称"_s, {{.name = u"edit1"_s, .required = u"请输入打印项目名称。"_s}}}}}}};
}

// For the pay list a new item is a payment or a deduction; elsewhere it is typed or chosen.
ModeTable FieldItemName(const QStringList &d)
{
    // The first text is not shown in a box; it names the list that gets the new item and so
    // decides the label and the two kinds.
    const bool pay = d.value(0) == kPayMode;
    const QStringList kinds = pay ? QStringList{u"应发项目"_s, u"应扣项目"_s} : QStringList{u"手填"_s, u"选择"_s};
    // The list starts on its first kind, taken from the same texts as its items, so there is a
    // valid choice even if the user never opens it.
    return {.caption = u"新项目添加"_s,
            .groups = {{u"请输入项目名称及选择录入方式"_s,
                        {{u"项目名称"_s, {{.name = u"edit1"_s, .required = u"请输入数据库项目名称。"_s}}},
                         {pay ? u"项目类别"_s : u"录入方式"_s,
                          {{.name = u"combobox1"_s, .kind = BoxKind::List, .text = kinds.first(), .items = kinds}}}}}}};
}

} // namespace

// Callers find a dialog by the name given here, which need not be its caption: 往来限额 shows 设置往来限额.
void AddTermModes(QHash<QString, DialogModeFactory> &modes)
{
    AddTableMode(modes, u"往来限额"_s, CreditLimits);
    AddTableMode(modes, u"往来期限"_s, AccountTerms);
    AddTableMode(modes, u"单据应收期限"_s, DueDate);
    AddTableMode(modes, u"积分率设置"_s, BonusRate);
    // The shared constant keeps this mode and the test in FieldItemName on the same word.
    AddTableMode(modes, kPayMode, PayMonthTable);
    AddTableMode(modes, u"权限范围"_s, RightRange);
    AddTableMode(modes, u"价格方式"_s, PriceBasis);
    AddTableMode(modes, u"修改单据"_s, DocumentEdit);
    AddTableMode(modes, u"修改单据编号"_s, DocumentTexts);
    AddTableMode(modes, u"打印项目名称"_s, PrintItemName);
    AddTableMode(modes, u"数据库项目名称"_s, FieldItemName);
}

} // namespace kalvo::client
