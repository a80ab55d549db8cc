/*
 * Builds two lookup tables for the main window's controls, keyed by control name: one gives the
 * command behind a menu item or button, the other names the menu item that a button or pop-up item
 * stands for. Small builders turn a right, a window name and some preset fields into a command,
 * and the Add functions fill the table group by group. Nothing is opened while the tables are
 * built: each command holds a function that reaches the main window through the CommandContext it
 * is given when run. Both tables are built on first use and then shared.
 */
#include "client/shell/commands.h"

#include "client/shell/document_list_commands.h"
#include "client/shell/main_commands.h"
#include "client/shell/order_and_card_commands.h"
#include "client/shell/partner_reminders.h"
#include "client/shell/pay_entry.h"
#include "client/core/query_doors.h"
#include "client/shell/reminder_commands.h"
#include "client/shell/session_modes.h"
#include "client/shell/sms_commands.h"
#include "client/shell/sms_modes.h"
#include "client/shell/tfmain.h"
#include "client/shell/window_door.h"
#include "common/right_names.h"
#include "platform/help/context_help.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

using Fields = QList<QPair<QString, QString>>;

// A right that carries a rule instead of a name; true means that a refusal is shown to the
// operator.
RightSpec Rule(RightRule rule)
{
    return {rule, {}, true};
}

// The named right is checked whatever the control's caption says. It suits items whose caption
// does not lead to the right's name, and several items that share one right.
RightSpec Fixed(const QString &name)
{
    return {RightRule::Fixed, name, true};
}

// A right checked without a word to an operator who lacks it.
RightSpec Silent(const QString &name)
{
    return {RightRule::Fixed, name, false};
}

// Base, Opening, List and Entry all end here. The window name goes in twice, as the command's one
// need and as the window to open, so the two cannot drift apart. The function copies `window` and
// `fields`, because the command outlives the arguments it was built from.
Command Open(const RightSpec &right, const QString &window, const Fields &fields)
{
    return {right, {window}, [window, fields](CommandContext &c) { c.main.OpenWindow({window, fields}); }};
}

// The same window serves all these record kinds; the BaseKind field tells it which one is wanted.
Command Base(const RightSpec &right, const QString &kind)
{
    return Open(right, u"TFbaseinfo"_s, {{u"BaseKind"_s, kind}});
}

// Opening balances take the CaptionEntry rule throughout, so unlike Base there is no right to
// choose.
Command Opening(const QString &kind)
{
    return Open(Rule(RightRule::CaptionEntry), u"TFbegininfo"_s, {{u"OpeningKind"_s, kind}});
}

Command List(const RightSpec &right, const QString &mode)
{
    return Open(right, u"TFcheckinfo"_s, {{u"ListMode"_s, mode}});
}

// EntryAction is fixed at "添加" (add), so a command made here asks for a new entry, not for an
// existing one.
Command Entry(const RightSpec &right, const QString &entryName)
{
    return Open(right, u"TFwcheck"_s, {{u"EntryName"_s, entryName}, {u"EntryAction"_s, u"添加"_s}});
}

// The query window in a kind; an empty kind is the caption of the item clicked.
Command Query(const RightSpec &right, const QString &kind = {}, const QString &conditionLine = {})
{
    // The caption is read when the command runs, not when the table is built, so the same call
    // without a kind can serve many items, each opening the query named by its own caption.
    return {right, {u"TFquery"_s}, [kind, conditionLine](CommandContext &c) {
                Fields fields{{u"QueryKind"_s, kind.isEmpty() ? c.caption : kind}};
                // Memo1 is passed only when there is a condition; other queries leave the field
                // out altogether instead of sending it empty.
                if (!conditionLine.isEmpty())
                    fields.append({u"Memo1"_s, conditionLine});
                c.main.OpenWindow({u"TFquery"_s, fields});
            }};
}

// A query kind computed in code: it also needs the code of its report.
Command ComputedQuery(const RightSpec &right, const QString &kind)
{
    // The kind must be given here: the needs are filled while the table is built, when no caption
    // is known yet. For "商品销售分布查询" they become "TFquery" and "TFquery:商品销售分布查询".
    Command command = Query(right, kind);
    command.needs << u"TFquery:"_s + kind;
    return command;
}

// The document buttons of the navigator: entry of the kind on their caption.
Command DocumentEntry(const QString &caption)
{
    // For "进货单" the right is "进货单录入权限" and the entry "进货单录入". Both come from the one caption, so
    // changing a caption changes the right that is checked as well.
    return Entry(Fixed(caption + u"录入权限"_s), caption + u"录入"_s);
}

// Run cannot see what its function opens, so the needs are listed by hand and must follow each
// change to that function. Open and Query fill in their window themselves.
Command Run(const RightSpec &right, const QStringList &needs, std::function<void(CommandContext &)> run)
{
    return {right, needs, std::move(run)};
}

// A document list after a date range.
Command DatedList(const RightSpec &right, const QString &listMode)
{
    // Two needs, because the date-range dialog comes before the list window.
    return Run(right, {u"TFcheckinfo"_s, kDialogNeed + kDateRangeMode},
               [listMode](CommandContext &c) { OpenDatedList(c.main, listMode); });
}

// A partner reminder of "往来分析": the partner query with a preset and a line of the business date.
Command PartnerReminder(const QString &preset, std::function<QString(const QString &workDate)> line)
{
    // The condition line is made when the command runs, from the login's current WorkDate, so a
    // reminder follows a business date that was moved while the client runs. The right is Silent:
    // an operator without it sees no refusal.
    return Run(Silent(kPartnerQueryRight), {QueryForm::kWindow}, [preset, line](CommandContext &c) {
        Open<QueryForm>(c.main, {kPartnerQuery, preset, line(c.main.login().WorkDate)});
    });
}

void AddBasicInformation(QHash<QString, Command> &c)
{
    // Shared by the goods kinds below, so one right covers frames, lenses, equipment, contact
    // lenses, services and other goods alike.
    const RightSpec goods = Fixed(kGoodsEntryRight);
    c.insert(u"N14"_s, Base(Rule(RightRule::CaptionCutEntry), u"供货商录入"_s));
    c.insert(u"N8"_s, Base(Rule(RightRule::CaptionCutEntry), u"零售客户录入"_s));
    c.insert(u"N9"_s, Base(Rule(RightRule::CaptionCutEntry), u"批发客户录入"_s));
    // Editing the goods tree in the category chooser.
    c.insert(u"N119"_s, Open({}, u"TFcchoose:编辑"_s, {{u"ClassKind"_s, u"商品类别"_s}}));
    c.insert(u"N162"_s, Base(goods, u"镜架录入"_s));
    c.insert(u"N163"_s, Base(goods, u"镜片录入"_s));
    c.insert(u"N188"_s, Base(goods, u"设备录入"_s));
    c.insert(u"N164"_s, Base(goods, u"隐形眼镜录入"_s));
    c.insert(u"N180"_s, Base(goods, u"服务项目录入"_s));
    c.insert(u"N186"_s, Base(goods, u"其它商品录入"_s));
    c.insert(u"N166"_s, Base(goods, u"商品录入"_s));
    c.insert(u"N12"_s, Base(Rule(RightRule::CaptionEntry), u"分店仓库录入"_s));
    c.insert(u"N13"_s, Base(Rule(RightRule::CaptionCutEntry), u"员工录入"_s));
    c.insert(u"N81"_s, Base(Rule(RightRule::CaptionEntry), u"银行帐户录入"_s));
    c.insert(u"N82"_s, Base(Rule(RightRule::CaptionEntry), u"费用类型录入"_s));
    c.insert(u"N83"_s, Base(Rule(RightRule::CaptionEntry), u"其它收入录入"_s));
    c.insert(u"N84"_s, Base(Rule(RightRule::CaptionEntry), u"固定资产录入"_s));
    c.insert(u"N15"_s, Base(Rule(RightRule::CaptionEntry), u"科目录入"_s));
    // From here on the items differ only in the OpeningKind they hand to TFbegininfo.
    c.insert(u"N29"_s, Opening(u"期初库存商品录入"_s));
    c.insert(u"N30"_s, Opening(u"期初应收应付款录入"_s));
    c.insert(u"N3"_s, Opening(u"现金银行期初录入"_s));
    c.insert(u"N86"_s, Opening(u"固定资产期初录入"_s));
    c.insert(u"N87"_s, Opening(u"待摊费用期初录入"_s));
    c.insert(u"N32"_s, Opening(u"期初借进商品录入"_s));
    c.insert(u"N33"_s, Opening(u"期初借出商品录入"_s));
    c.insert(u"N121"_s, Opening(u"期初客户消费金额录入"_s));
}

void AddBusinessEntry(QHash<QString, Command> &c)
{
    // SpeedButton7 opens the same window with the mode "期初建帐"; WorkMode alone tells the two apart.
    c.insert(u"N11"_s, Open({}, u"TFworkinfo"_s, {{u"WorkMode"_s, u"业务录入"_s}}));
    c.insert(u"N36"_s, List({}, u"业务草稿"_s));
    // The function's parameter is called `context` because `c` is the table being filled here.
    c.insert(u"N131"_s, Run({}, {u"TFworkinfo"_s, u"TFcheckinfo"_s},
                            [](CommandContext &context) { OpenDraftsOfKind(context.main); }));
    c.insert(u"N133"_s, Query({}, u"业务草稿查询"_s));
    c.insert(u"N104"_s, Entry(Rule(RightRule::Caption), u"进货订单录入"_s));
    c.insert(u"N105"_s, List(Rule(RightRule::Caption), u"未处理进货订单"_s));
    c.insert(u"N197"_s, Run(Fixed(kPurchaseOrderRight), {u"TFwcheck"_s},
                            [](CommandContext &context) { OrderNegativeStock(context.main); }));
    // No kind is given, so the query is named by the item's caption, while the right is fixed and
    // the same as for the dated list in N108.
    c.insert(u"N107"_s, Query(Fixed(u"进货订单查询统计权限"_s)));
    c.insert(u"N108"_s, DatedList(Fixed(u"进货订单查询统计权限"_s), u"已处理进货订单"_s));
    // Retail and sales orders share their rights: entering either needs kSalesOrderRight, and
    // listing the unprocessed ones kSalesOrderDeliveryRight.
    c.insert(u"N191"_s, Entry(Fixed(kSalesOrderRight), u"零售订单录入"_s));
    c.insert(u"N192"_s, List(Fixed(kSalesOrderDeliveryRight), u"未处理零售订单"_s));
    c.insert(u"N109"_s, Entry(Fixed(kSalesOrderRight), u"销售订单录入"_s));
    c.insert(u"N110"_s, List(Fixed(kSalesOrderDeliveryRight), u"未处理销售订单"_s));
    c.insert(u"N112"_s, Query(Fixed(u"销售订单查询统计权限"_s)));
    c.insert(u"N113"_s, DatedList(Fixed(u"销售订单查询统计权限"_s), u"已处理销售订单"_s));
    // One right covers the three ways into the business history: by dates, by kind and by query.
    const RightSpec history = Fixed(u"经营历程查询权限"_s);
    c.insert(u"N37"_s, DatedList(history, u"经营历程"_s));
    c.insert(u"N38"_s, Run(history, {u"TFworkinfo"_s, u"TFcheckinfo"_s, kDialogNeed + kDateRangeMode},
                           [](CommandContext &context) { OpenHistoryOfKind(context.main); }));
    c.insert(u"N115"_s, Query(history, u"经营历程查询"_s));
    c.insert(u"N144"_s, Open(Fixed(u"导出数据给分店"_s), u"TFdcalldata"_s, {}));
    c.insert(u"N145"_s, Open({}, u"TFgetfddata"_s, {}));
    c.insert(u"N149"_s, Open(Fixed(u"导出数据给总部"_s), u"TFfdtozb"_s, {}));
    c.insert(u"N148"_s, Open({}, u"TFdralldata"_s, {}));
}

void AddQueries(QHash<QString, Command> &c)
{
    // Kind = caption, right = caption + "权限".
    for (const QString &item :
         {u"N73"_s, u"N20"_s,  u"N54"_s,  u"N55"_s,  u"N56"_s, u"N57"_s, u"N72"_s, u"N98"_s, u"N96"_s,
          u"N97"_s, u"N124"_s, u"N122"_s, u"N123"_s, u"N24"_s, u"N25"_s, u"N22"_s, u"N23"_s, u"N59"_s,
          u"N91"_s, u"N185"_s, u"N196"_s, u"N49"_s,  u"N50"_s, u"N40"_s, u"N41"_s, u"N42"_s, u"N94"_s})
        c.insert(item, Query(Rule(RightRule::Caption)));
    // Kept apart from the loop above because these are computed: each must name its kind before a
    // caption is known, so that the need for its report can be recorded.
    for (const auto &[item, kind] : {std::pair{u"N58"_s, u"商品销售分布查询"_s}, std::pair{u"N60"_s, u"职员销售统计"_s},
                                     std::pair{u"N61"_s, u"职员应收应付款统计"_s}})
        c.insert(item, ComputedQuery(Rule(RightRule::Caption), kind));
    const RightSpec purchases = Fixed(u"进货查询权限"_s);
    const RightSpec sales = Fixed(u"商品销售查询权限"_s);
    const RightSpec stock = Fixed(u"库存查询权限"_s);
    const RightSpec customerSales = Fixed(kCustomerSalesQueryRight);
    const RightSpec query = Rule(RightRule::CaptionQuery);
    // The kind is written out, so this query opens whatever the item's caption says; only the
    // right still follows a rule.
    c.insert(u"N117"_s, Query(query, u"进货流水帐查询"_s));
    // Several items can stand under one fixed right; the caption still picks the query of each.
    c.insert(u"N175"_s, Query(purchases));
    c.insert(u"N176"_s, Query(purchases));
    for (const QString &item : {u"N199"_s, u"N201"_s, u"N178"_s, u"N172"_s, u"N173"_s})
        c.insert(item, Query(sales));
    c.insert(u"N116"_s, Query(query, u"销售流水帐查询"_s));
    c.insert(u"N127"_s, ComputedQuery(Rule(RightRule::Caption), u"平均可销天数查询"_s));
    for (const QString &item : {u"N190"_s, u"N160"_s, u"N169"_s})
        c.insert(item, Query(stock));
    c.insert(u"N95"_s, Query(Rule(RightRule::Caption), u"全部仓库上下限设置"_s));
    // The preset condition asks for rows where the receivable or the payable is not 0, so a
    // partner with 500 and 0 matches and one with 0 and 0 does not.
    c.insert(u"N48"_s, Query(query, u"应收应付查询"_s, u"应收款 [不等于] 0 [或者] 应付款 [不等于] 0"_s));
    c.insert(u"N202"_s, Query(Fixed(kBalanceQueryRight)));
    // The kind is written out here, whereas N198 takes its kind from the caption under the same
    // right.
    c.insert(u"N174"_s, Query(customerSales, u"配镜记录查询"_s));
    c.insert(u"N198"_s, Query(customerSales));
    c.insert(u"N161"_s, ComputedQuery({}, u"回访客户查询"_s));
    c.insert(u"N184"_s, Run(Silent(kPartnerQueryRight), {u"TFquery"_s},
                            [](CommandContext &context) { OpenBirthdayReminder(context.main); }));
    // ReexaminationCondition takes just the business date and can be passed as it is; N204 and
    // N157 wrap ReminderDateCondition to add the kind of partner.
    c.insert(u"N183"_s, PartnerReminder(kReexaminationPreset, ReexaminationCondition));
    c.insert(u"N204"_s, PartnerReminder(kWholesaleReminderPreset, [](const QString &workDate) {
                 return ReminderDateCondition(workDate, u"批发客户"_s);
             }));
    c.insert(u"N157"_s, PartnerReminder(kSupplierReminderPreset, [](const QString &workDate) {
                 return ReminderDateCondition(workDate, u"供货商"_s);
             }));
    // The same right as for the reminders above, but Fixed instead of Silent: here an operator
    // without it is told so.
    c.insert(u"N120"_s, Query(Fixed(kPartnerQueryRight), u"往来客商查询"_s));
    c.insert(u"N92"_s, ComputedQuery(Rule(RightRule::Caption), u"客户销售统计"_s));
    c.insert(u"N93"_s, Query(Rule(RightRule::Caption), u"客户回款统计"_s));
    // These carry no named right, and their captions give the kinds.
    for (const QString &item : {u"N26"_s, u"N27"_s, u"N46"_s, u"N43"_s, u"N44"_s, u"N45"_s})
        c.insert(item, Query({}));
    c.insert(u"N170"_s, Query(Fixed(u"职员销售统计权限"_s)));
    c.insert(u"N47"_s, Query(query, u"现金银行查询"_s));
    c.insert(u"N51"_s, Query(query, u"费用支出查询"_s));
    // The right is written out as the kind plus "权限" instead of being derived from the caption;
    // N53 does the same.
    c.insert(u"N52"_s, Query(Fixed(u"其它收入查询权限"_s), u"其它收入查询"_s));
    c.insert(u"N53"_s, Query(Fixed(u"固定资产查询权限"_s), u"固定资产查询"_s));
    c.insert(u"N75"_s, ComputedQuery(query, u"商品库存分布查询"_s));
    c.insert(u"N74"_s, ComputedQuery(query, u"进销存变动表"_s));
    c.insert(u"N77"_s, ComputedQuery(query, u"经营情况查询"_s));
    // The two layouts of the balance sheet are separate kinds with separate needs, here
    // "TFquery:资产负债表(平衡表)查询". The brackets belong to the name and must stay the same in both
    // places.
    c.insert(u"N78"_s, ComputedQuery(query, u"资产负债表(平衡表)查询"_s));
    c.insert(u"N79"_s, ComputedQuery(query, u"资产负债表(树形表)查询"_s));
}

void AddAuxiliary(QHash<QString, Command> &c)
{
    c.insert(u"N138"_s, Open({}, u"TFflow"_s, {}));
    c.insert(u"N99"_s, Query(Rule(RightRule::Caption), u"商品价格查询"_s));
    c.insert(u"N100"_s, List(Rule(RightRule::CaptionManage), u"业务模板"_s));
    c.insert(u"N142"_s, Query(Rule(RightRule::Caption)));
    c.insert(u"N143"_s, Query(Rule(RightRule::Caption)));
    // This shows a run-time dialog instead of a registered window, hence the kDialogNeed prefix.
    // The answers that ShowDialog returns are not used.
    c.insert(u"N155"_s, Run({}, {kDialogNeed + u"职员签到"_s},
                            [](CommandContext &context) { context.main.ShowDialog(u"职员签到"_s); }));
    c.insert(u"N156"_s, ComputedQuery(Fixed(u"迟到早退查询权限"_s), u"迟到早退查询"_s));
    c.insert(u"N141"_s, Run(Fixed(kPayrollRight), {u"TFbaseinfo"_s, kDialogNeed + kPayMode},
                            [](CommandContext &context) { OpenPayEntry(context.main); }));
    // The SMS menu; "用户注册" and "余额查询" have no command.
    c.insert(u"N209"_s, Run(Fixed(kSmsRight), {kDialogNeed + kSmsPasswordMode},
                            [](CommandContext &context) { ChangeSmsPassword(context.main); }));
    c.insert(u"N211"_s, Run(Fixed(kSmsRight), {kDialogNeed + kGroupSmsMode},
                            [](CommandContext &context) { SendGroupSms(context.main); }));
}

void AddMaintenance(QHash<QString, Command> &c)
{
    c.insert(u"N6"_s, Open({}, u"TFsystemset"_s, {}));
    c.insert(u"N34"_s, Open(Rule(RightRule::Caption), u"TFyjc"_s, {}));
    c.insert(u"N89"_s, Open(Rule(RightRule::Caption), u"TFsystemconfig"_s, {}));
    c.insert(u"N130"_s, Run({}, {u"TFuserinfo"_s}, [](CommandContext &context) { ManageUsers(context.main); }));
    // The needs are empty because the function calls straight into the main window and names no
    // window or dialog.
    c.insert(u"N215"_s, Run({}, {}, [](CommandContext &context) { context.main.ChooseInstallationRole(); }));
    c.insert(u"N171"_s, Open(Rule(RightRule::Caption), u"TFkhclear"_s, {}));
    c.insert(u"N153"_s,
             Run({}, {kDialogNeed + u"用户登录"_s}, [](CommandContext &context) { context.main.N153Click(); }));
    c.insert(u"N158"_s, Run({}, {kDialogNeed + u"选择帐套"_s, kDialogNeed + u"用户登录"_s},
                            [](CommandContext &context) { context.main.N158Click(); }));
    // close() sends the window a close event, which a widget may refuse, so this asks to leave
    // rather than forcing the program to end.
    c.insert(u"N136"_s, Run({}, {}, [](CommandContext &context) { context.main.close(); }));
    c.insert(u"N150"_s, Run({}, {}, [](CommandContext &) { help::ShowHelp({}); }));
    c.insert(u"N151"_s, Run({}, {}, [](CommandContext &context) { ShowAbout(&context.main); }));
}

void AddButtons(QHash<QString, Command> &c)
{
    c.insert(u"SpeedButton7"_s, Open({}, u"TFworkinfo"_s, {{u"WorkMode"_s, u"期初建帐"_s}}));
    // The same query kind as N99 under another right: the price management right is named here,
    // while N99 derives its right from its caption.
    c.insert(u"SpeedButton10"_s, Query(Fixed(u"物价管理权限"_s), u"商品价格查询"_s));
    c.insert(u"SpeedButton14"_s, Run(Fixed(kRetailCustomerEntryRight), {u"TFwbaseinfo"_s, kDialogNeed + kCardMode},
                                     [](CommandContext &context) { LookUpCard(context.main); }));
    // The items of this pop-up have no commands of their own. ItemClicks sends each to a menu
    // item, for example N159 to N162.
    c.insert(u"OutlookBtn5"_s, Run({}, {}, [](CommandContext &context) { context.main.PopUpGoodsMenu(); }));
    // "收款单" and "付款单" each appear twice: separate buttons that lead to the same right and entry.
    // The sales bills are not listed, since they go through OpenSalesBill below.
    const QList<QPair<QString, QString>> documents = {
        {u"OutlookBtn7"_s, u"进货单"_s},
        {u"OutlookBtn12"_s, u"付款单"_s},
        {u"OutlookBtn13"_s, u"进货退货单"_s},
        {u"OutlookBtn19"_s, u"收款单"_s},
        {u"OutlookBtn20"_s, u"销售退货单"_s},
        {u"OutlookBtn21"_s, u"同价调拨单"_s},
        {u"OutlookBtn22"_s, u"变价调拨单"_s},
        {u"OutlookBtn23"_s, u"商品调价单"_s},
        {u"OutlookBtn24"_s, u"拆装/生产单"_s},
        {u"OutlookBtn25"_s, u"报损单"_s},
        {u"OutlookBtn26"_s, u"报溢单"_s},
        {u"OutlookBtn27"_s, u"现金费用单"_s},
        {u"OutlookBtn28"_s, u"一般费用单"_s},
        {u"OutlookBtn29"_s, u"收款单"_s},
        {u"OutlookBtn30"_s, u"付款单"_s},
        {u"OutlookBtn31"_s, u"其它收入单"_s},
        {u"OutlookBtn32"_s, u"提现/存现/转帐单"_s},
    };
    for (const auto &[button, caption] : documents)
        c.insert(button, DocumentEntry(caption));
    // Both sales buttons check one right and differ only in the SalesBill value they hand to
    // OpenSalesBill.
    c.insert(u"OutlookBtn14"_s, Run(Fixed(kSalesBillEntryRight), {u"TFwcheck"_s},
                                    [](CommandContext &context) { OpenSalesBill(context.main, SalesBill::Retail); }));
    c.insert(u"OutlookBtn62"_s, Run(Fixed(kSalesBillEntryRight), {u"TFwcheck"_s}, [](CommandContext &context) {
                 OpenSalesBill(context.main, SalesBill::Wholesale);
             }));
}

} // namespace

// The table is filled once, on the first call, and the reference stays good until the program's
// statics are destroyed. The Add functions use separate keys, so their order does not matter. A
// key inserted twice would silently keep the later command, because QHash::insert replaces the
// value.
const QHash<QString, Command> &ShellCommands()
{
    static const QHash<QString, Command> commands = [] {
        QHash<QString, Command> c;
        AddBasicInformation(c);
        AddBusinessEntry(c);
        AddQueries(c);
        AddAuxiliary(c);
        AddMaintenance(c);
        AddButtons(c);
        return c;
    }();
    return commands;
}

// Sends a click on one control to the menu item that does the same work, so that item's command
// need not be repeated for the button. No key here is also a key of ShellCommands, and no target
// is itself a key, so a single step resolves a click: SpeedButton3 leads to N72 and stops there.
// Buttons may share a target; five of them lead to N72. A control that needs its own right or
// fields belongs in AddButtons instead.
const QHash<QString, QString> &ItemClicks()
{
    static const QHash<QString, QString> clicks = {
        // The goods pop-up menu.
        {u"N152"_s, u"N119"_s},
        {u"N159"_s, u"N162"_s},
        {u"N165"_s, u"N163"_s},
        {u"N189"_s, u"N188"_s},
        {u"N167"_s, u"N164"_s},
        {u"N179"_s, u"N180"_s},
        {u"N187"_s, u"N186"_s},
        {u"N168"_s, u"N166"_s},
        // The tool bars.
        {u"SpeedButton1"_s, u"N11"_s},
        {u"SpeedButton2"_s, u"N36"_s},
        {u"SpeedButton9"_s, u"N37"_s},
        {u"SpeedButton3"_s, u"N72"_s},
        {u"SpeedButton4"_s, u"N20"_s},
        {u"SpeedButton5"_s, u"N78"_s},
        {u"SpeedButton6"_s, u"N48"_s},
        {u"SpeedButton8"_s, u"N136"_s},
        {u"SpeedButton11"_s, u"N100"_s},
        {u"SpeedButton13"_s, u"N174"_s},
        {u"SpeedButton15"_s, u"N120"_s},
        {u"SpeedButton12"_s, u"N151"_s},
        // The navigator.
        {u"OutlookBtn1"_s, u"N8"_s},
        {u"OutlookBtn2"_s, u"N9"_s},
        {u"OutlookBtn3"_s, u"N14"_s},
        {u"OutlookBtn4"_s, u"N13"_s},
        {u"OutlookBtn6"_s, u"N15"_s},
        {u"OutlookBtn9"_s, u"N72"_s},
        {u"OutlookBtn16"_s, u"N72"_s},
        {u"OutlookBtn33"_s, u"N34"_s},
        {u"OutlookBtn34"_s, u"N35"_s},
        {u"OutlookBtn35"_s, u"N134"_s},
        {u"OutlookBtn36"_s, u"N135"_s},
        {u"OutlookBtn37"_s, u"N130"_s},
        {u"OutlookBtn38"_s, u"N89"_s},
        // The quick links below the flows.
        {u"OutlookBtn39"_s, u"N73"_s},
        {u"OutlookBtn40"_s, u"N117"_s},
        {u"OutlookBtn41"_s, u"N72"_s},
        {u"OutlookBtn42"_s, u"N48"_s},
        {u"OutlookBtn43"_s, u"N20"_s},
        {u"OutlookBtn44"_s, u"N54"_s},
        {u"OutlookBtn45"_s, u"N116"_s},
        {u"OutlookBtn46"_s, u"N57"_s},
        {u"OutlookBtn47"_s, u"N58"_s},
        {u"OutlookBtn48"_s, u"N127"_s},
        {u"OutlookBtn49"_s, u"N72"_s},
        {u"OutlookBtn50"_s, u"N98"_s},
        {u"OutlookBtn51"_s, u"N96"_s},
        {u"OutlookBtn52"_s, u"N97"_s},
        {u"OutlookBtn53"_s, u"N75"_s},
        {u"OutlookBtn54"_s, u"N74"_s},
        {u"OutlookBtn55"_s, u"N47"_s},
        {u"OutlookBtn56"_s, u"N51"_s},
        {u"OutlookBtn57"_s, u"N52"_s},
        {u"OutlookBtn58"_s, u"N48"_s},
        {u"OutlookBtn59"_s, u"N77"_s},
        {u"OutlookBtn60"_s, u"N78"_s},
    };
    return clicks;
}

} // namespace kalvo::client
