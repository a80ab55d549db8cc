#include "common/iglasses_contract.h"

using namespace Qt::StringLiterals;

namespace kalvo {

const QList<MethodContract> &IglassesContract()
{
    static const QList<MethodContract> methods = {
        // Account sets and the login.
        {u"getzt"_s, {}, true},
        {u"setzt"_s, {u"ztname"_s}, true},
        {u"operatorlist"_s, {}, true},
        {u"companyname"_s, {}, true},
        {u"login"_s, {u"name"_s, u"password"_s}, true},
        {u"setpassword"_s, {u"name"_s, u"password"_s}},
        {u"setparam"_s, {u"pstring"_s}},
        {u"closedatabase"_s, {}},
        // The consistent copy of the set that a backup packs.
        {u"backupset"_s, {}},
        // Records, documents, configuration, operators.
        {u"writeBaseinfo"_s, {u"wname"_s, u"dotype"_s, u"key"_s, u"data1"_s, u"ifautonumber"_s}},
        {u"writebegininfo"_s, {u"wname"_s, u"dotype"_s, u"key"_s, u"data1"_s, u"pstring"_s}},
        {u"writecheckinfo"_s,
         {u"wname"_s, u"dotype"_s, u"key"_s, u"data1"_s, u"data2"_s, u"ifautonumber"_s, u"ifkhautonumber"_s}},
        {u"xtpz"_s, {u"pstring"_s}},
        {u"writeuserinfo"_s, {u"dotype"_s, u"pstring"_s}},
        {u"userright"_s, {u"pstring1"_s, u"pstring2"_s, u"pstring3"_s}},
        {u"khclear"_s, {}},
        {u"copygz"_s, {u"pstring"_s}},
        {u"zyqd"_s, {u"pstring"_s}},
        {u"ysqx"_s, {u"pstring"_s}},
        {u"bjsk"_s, {u"pstring"_s}},
        // Audit and reversal.
        {u"shcheck"_s, {u"djtype"_s, u"key"_s, u"dotype"_s, u"pstring"_s}},
        // Documents made by the server, and the closings.
        {u"makejhd_query"_s, {u"pstring"_s}},
        {u"makedbd_query"_s, {u"pstring"_s}},
        {u"pypk_qdetail"_s, {u"pstring"_s}},
        {u"makeskd_query"_s, {u"pstring"_s}},
        {u"makemb_query"_s, {u"pstring"_s}},
        {u"makeywdj_checkinfo"_s, {u"pstring"_s}},
        {u"makejhd_checkinfo"_s, {u"pstring"_s}},
        {u"makexsd_checkinfo"_s, {u"pstring"_s}},
        {u"makejhdd_main"_s, {}},
        {u"yjc"_s, {u"pstring"_s}},
        {u"njc"_s, {}},
        {u"xtcj"_s, {u"pstring"_s}},
        // Exchange between a head office and its branches, the older version's
        // tables, the table backup and the restore.
        {u"dcalldata"_s, {u"pstring"_s}},
        {u"fdtozb"_s, {u"pstring"_s}},
        {u"dckqdata"_s, {u"pstring"_s}},
        {u"dralldata"_s, {}},
        {u"drfddata"_s, {}},
        {u"drbeforedata"_s, {u"pstring"_s, u"backuptype"_s}},
        {u"backup"_s, {}},
        {u"restore"_s, {u"pstring"_s}},
        // Short messages, sent by the server.
        {u"sendsms"_s, {u"numbers"_s, u"text"_s}},
        {u"smspassword"_s, {u"user"_s, u"current"_s, u"new"_s}},
    };
    return methods;
}

const MethodContract *FindMethodContract(const QString &name)
{
    for (const MethodContract &method : IglassesContract())
        if (method.name == name)
            return &method;
    return nullptr;
}

} // namespace kalvo
