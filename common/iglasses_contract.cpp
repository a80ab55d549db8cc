#include "common/iglasses_contract.h"

namespace kalvo {

const QList<MethodContract> &IglassesContract()
{
    static const QList<MethodContract> methods = {
        // Account sets and the login.
        {QStringLiteral("getzt"), {}, true},
        {QStringLiteral("setzt"), {QStringLiteral("ztname")}, true},
        {QStringLiteral("operatorlist"), {}, true},
        {QStringLiteral("companyname"), {}, true},
        {QStringLiteral("login"), {QStringLiteral("name"), QStringLiteral("password")}, true},
        {QStringLiteral("setpassword"), {QStringLiteral("name"), QStringLiteral("password")}},
        {QStringLiteral("setparam"), {QStringLiteral("pstring")}},
        {QStringLiteral("closedatabase"), {}},
        // The consistent copy of the set that a backup packs.
        {QStringLiteral("backupset"), {}},
        // Records, documents, configuration, operators.
        {QStringLiteral("writeBaseinfo"),
         {QStringLiteral("wname"), QStringLiteral("dotype"), QStringLiteral("key"), QStringLiteral("data1"),
          QStringLiteral("ifautonumber")}},
        {QStringLiteral("writebegininfo"),
         {QStringLiteral("wname"), QStringLiteral("dotype"), QStringLiteral("key"), QStringLiteral("data1"),
          QStringLiteral("pstring")}},
        {QStringLiteral("writecheckinfo"),
         {QStringLiteral("wname"), QStringLiteral("dotype"), QStringLiteral("key"), QStringLiteral("data1"),
          QStringLiteral("data2"), QStringLiteral("ifautonumber"), QStringLiteral("ifkhautonumber")}},
        {QStringLiteral("xtpz"), {QStringLiteral("pstring")}},
        {QStringLiteral("writeuserinfo"), {QStringLiteral("dotype"), QStringLiteral("pstring")}},
        {QStringLiteral("userright"), {QStringLiteral("pstring1"), QStringLiteral("pstring2"), QStringLiteral("pstring3")}},
        {QStringLiteral("khclear"), {}},
        {QStringLiteral("copygz"), {QStringLiteral("pstring")}},
        {QStringLiteral("zyqd"), {QStringLiteral("pstring")}},
        {QStringLiteral("ysqx"), {QStringLiteral("pstring")}},
        {QStringLiteral("bjsk"), {QStringLiteral("pstring")}},
        // Audit and reversal.
        {QStringLiteral("shcheck"),
         {QStringLiteral("djtype"), QStringLiteral("key"), QStringLiteral("dotype"), QStringLiteral("pstring")}},
        // Documents made by the server, and the closings.
        {QStringLiteral("makejhd_query"), {QStringLiteral("pstring")}},
        {QStringLiteral("makedbd_query"), {QStringLiteral("pstring")}},
        {QStringLiteral("pypk_qdetail"), {QStringLiteral("pstring")}},
        {QStringLiteral("makeskd_query"), {QStringLiteral("pstring")}},
        {QStringLiteral("makemb_query"), {QStringLiteral("pstring")}},
        {QStringLiteral("makeywdj_checkinfo"), {QStringLiteral("pstring")}},
        {QStringLiteral("makejhd_checkinfo"), {QStringLiteral("pstring")}},
        {QStringLiteral("makexsd_checkinfo"), {QStringLiteral("pstring")}},
        {QStringLiteral("makejhdd_main"), {}},
        {QStringLiteral("yjc"), {QStringLiteral("pstring")}},
        {QStringLiteral("njc"), {}},
        {QStringLiteral("xtcj"), {QStringLiteral("pstring")}},
        // Exchange between a head office and its branches, the older version's
        // tables, the table backup and the restore.
        {QStringLiteral("dcalldata"), {QStringLiteral("pstring")}},
        {QStringLiteral("fdtozb"), {QStringLiteral("pstring")}},
        {QStringLiteral("dckqdata"), {QStringLiteral("pstring")}},
        {QStringLiteral("dralldata"), {}},
        {QStringLiteral("drfddata"), {}},
        {QStringLiteral("drbeforedata"), {QStringLiteral("pstring"), QStringLiteral("backuptype")}},
        {QStringLiteral("backup"), {}},
        {QStringLiteral("restore"), {QStringLiteral("pstring")}},
        // Short messages, sent by the server.
        {QStringLiteral("sendsms"), {QStringLiteral("numbers"), QStringLiteral("text")}},
        {QStringLiteral("smspassword"), {QStringLiteral("user"), QStringLiteral("current"), QStringLiteral("new")}},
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
