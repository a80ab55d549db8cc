/*
 * Holds the one table that says which methods exist, what arguments they take and who may call
 * them. Four small helpers each build the access value for one class of caller, so a row reads as
 * name, argument names, rule. IglassesContract builds the table on its first call and returns the
 * same list afterwards; FindMethodContract searches it and hands out a pointer into it. The values
 * only describe a rule: no caller is checked here.
 */
#include "common/iglasses_contract.h"

#include "common/replies.h"
#include "common/right_names.h"

using namespace Qt::StringLiterals;

namespace kalvo {

MethodAccess BeforeLogin()
{
    // No right is asked and nobody is refused, so both texts stay empty.
    return {MethodAccess::Caller::Anyone, {}, {}};
}

MethodAccess AnyOperator()
{
    return {MethodAccess::Caller::AnyOperator, {}, {}};
}

// The right is matched by its text, so it has to be spelled as the rights template has it.
// NeedsRight(kBackupRight) gives RightHolder, "数据备份权限" and kNoRight.
MethodAccess NeedsRight(const QString &right, const QString &refusal)
{
    // An empty refusal falls back to kNoRight, so a right holder's rule always carries an answer.
    // "xtpz" passes kFalse instead, and its refused caller gets "false", which reply::IsFailure
    // counts as a failure and not as a message.
    return {MethodAccess::Caller::RightHolder, right, refusal.isEmpty() ? reply::kNoRight : refusal};
}

// Unlike NeedsRight this has no fallback: the text is stored as given, even when empty, so each
// row has to choose its own, kOnlySuperUser or kNoRight.
MethodAccess OnlySuperUser(const QString &refusal)
{
    return {MethodAccess::Caller::SuperUser, {}, refusal};
}

const QList<MethodContract> &IglassesContract()
{
    // Built on the first call, thread-safely, and never changed. A global list would be filled at
    // program start, when constants from other source files need not be ready yet. The order of
    // the argument names in a row is part of the contract.
    static const QList<MethodContract> methods = {
        // Account sets and the login.
        {u"getzt"_s, {}, BeforeLogin()},
        {u"setzt"_s, {u"ztname"_s}, BeforeLogin()},
        {u"operatorlist"_s, {}, BeforeLogin()},
        {u"companyname"_s, {}, BeforeLogin()},
        {u"login"_s, {u"name"_s, u"password"_s}, BeforeLogin()},
        {u"setpassword"_s, {u"name"_s, u"password"_s}, AnyOperator()},
        {u"setparam"_s, {u"pstring"_s}, AnyOperator()},
        {u"closedatabase"_s, {}, AnyOperator()},
        // The consistent copy of the set that a backup packs.
        {u"backupset"_s, {}, NeedsRight(kBackupRight)},
        // Records, documents, configuration, operators.
        {u"writeBaseinfo"_s, {u"wname"_s, u"dotype"_s, u"key"_s, u"data1"_s, u"ifautonumber"_s}, AnyOperator()},
        {u"writebegininfo"_s, {u"wname"_s, u"dotype"_s, u"key"_s, u"data1"_s, u"pstring"_s}, AnyOperator()},
        {u"writecheckinfo"_s,
         {u"wname"_s, u"dotype"_s, u"key"_s, u"data1"_s, u"data2"_s, u"ifautonumber"_s, u"ifkhautonumber"_s},
         AnyOperator()},
        {u"xtpz"_s, {u"pstring"_s}, NeedsRight(u"系统配置权限"_s, reply::kFalse)},
        {u"writeuserinfo"_s, {u"dotype"_s, u"pstring"_s}, OnlySuperUser(reply::kOnlySuperUser)},
        {u"userright"_s, {u"pstring1"_s, u"pstring2"_s, u"pstring3"_s}, OnlySuperUser(reply::kOnlySuperUser)},
        {u"khclear"_s, {}, NeedsRight(u"客户清理权限"_s)},
        {u"copygz"_s, {u"pstring"_s}, NeedsRight(kPayrollRight)},
        {u"zyqd"_s, {u"pstring"_s}, AnyOperator()},
        {u"ysqx"_s, {u"pstring"_s}, NeedsRight(kBalanceQueryRight)},
        {u"bjsk"_s, {u"pstring"_s}, NeedsRight(kBalanceQueryRight)},
        // Audit and reversal.
        {u"shcheck"_s, {u"djtype"_s, u"key"_s, u"dotype"_s, u"pstring"_s}, AnyOperator()},
        // Documents made by the server, and the closings.
        {u"makejhd_query"_s, {u"pstring"_s}, NeedsRight(kStockMinimumRight)},
        {u"makedbd_query"_s, {u"pstring"_s}, NeedsRight(kStockMinimumRight)},
        {u"pypk_qdetail"_s, {u"pstring"_s}, NeedsRight(u"库存盘点权限"_s)},
        {u"makeskd_query"_s, {u"pstring"_s}, NeedsRight(kBalanceQueryRight)},
        {u"makemb_query"_s, {u"pstring"_s}, NeedsRight(kTemplateRight)},
        {u"makeywdj_checkinfo"_s, {u"pstring"_s}, AnyOperator()},
        {u"makejhd_checkinfo"_s, {u"pstring"_s}, NeedsRight(kPurchaseOrderReceiptRight)},
        {u"makexsd_checkinfo"_s, {u"pstring"_s}, NeedsRight(kSalesOrderDeliveryRight)},
        {u"makejhdd_main"_s, {}, NeedsRight(kPurchaseOrderRight)},
        {u"yjc"_s, {u"pstring"_s}, NeedsRight(u"月结存权限"_s)},
        {u"njc"_s, {}, OnlySuperUser(reply::kNoRight)},
        {u"xtcj"_s, {u"pstring"_s}, OnlySuperUser(reply::kNoRight)},
        // Exchange between a head office and its branches, the older version's
        // tables, the table backup and the restore.
        {u"dcalldata"_s, {u"pstring"_s}, NeedsRight(u"导出数据给分店"_s)},
        {u"fdtozb"_s, {u"pstring"_s}, NeedsRight(u"导出数据给总部"_s)},
        {u"dckqdata"_s, {u"pstring"_s}, AnyOperator()},
        {u"dralldata"_s, {}, NeedsRight(u"导入公司数据"_s)},
        {u"drfddata"_s, {}, NeedsRight(u"导入分店的数据"_s)},
        {u"drbeforedata"_s, {u"pstring"_s, u"backuptype"_s}, OnlySuperUser(reply::kNoRight)},
        {u"backup"_s, {}, NeedsRight(kBackupRight)},
        {u"restore"_s, {u"pstring"_s}, OnlySuperUser(reply::kNoRight)},
        // Short messages, sent by the server.
        {u"sendsms"_s, {u"numbers"_s, u"text"_s}, NeedsRight(kSmsRight)},
        {u"smspassword"_s, {u"user"_s, u"current"_s, u"new"_s}, NeedsRight(kSmsRight)},
    };
    return methods;
}

// The comparison is exact and respects case: "writeBaseinfo" is found, "writebaseinfo" is not. If
// two rows had the same name, the first would win.
const MethodContract *FindMethodContract(const QString &name)
{
    // The loop variable must stay a reference. Its address then points into the static list and
    // remains valid after the return; with a copy it would dangle.
    for (const MethodContract &method : IglassesContract())
        if (method.name == name)
            return &method;
    return nullptr;
}

} // namespace kalvo
