// The chooser filter of a header field, the partner a document chooser needs
// first, and the record window of a chosen partner.

#include "client/documents/header_choosing.h"
#include "client/core/partner_entry.h"

#include <gtest/gtest.h>

namespace header_choosing_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

LayoutRow ChoiceRow(const QString &xzname, const QString &efname, const QString &xzparam)
{
    LayoutRow row;
    row.xzname = xzname;
    row.efname = efname;
    row.xzparam = xzparam;
    return row;
}

// For a partner chooser a typed text replaces xzparam altogether, class condition included, with a
// match on the first name in efname: number for the first case, name for the second. An empty text
// keeps xzparam, and the employee and subject choosers keep theirs whatever was typed. The quote
// in O'Neil is doubled so that it does not end the SQL string.
TEST(ChooserFilter, ATypedTextFiltersOnlyPartnerChoosersOnTheirDisplayField)
{
    struct Case {
        LayoutRow row;
        QString shown;
        QString filter;
    };
    const QList<Case> cases = {
        {ChoiceRow(u"零售客户选择"_s, u"number,customerid,id"_s, u"class like '%零售客户%'"_s), u"R0"_s,
         u"number like '%R0%'"_s},
        {ChoiceRow(u"供货商选择"_s, u"name,customerid,id"_s, u"itemindex=2"_s), u"O'Neil"_s,
         u"name like '%O''Neil%'"_s},
        {ChoiceRow(u"批发客户选择"_s, u"name,customerid,id"_s, u"class like '%批发客户%'"_s), QString(),
         u"class like '%批发客户%'"_s},
        {ChoiceRow(u"员工选择"_s, u"name,agentid,id"_s, u"itemindex=1"_s), u"张"_s, u"itemindex=1"_s},
        {ChoiceRow(u"科目选择"_s, u"name,subjectid,id"_s, QString()), u"现金"_s, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooserFilter(c.row, c.shown), c.filter) << c.row.xzname.toStdString();
}

// An empty result means the chooser may open at once.
TEST(PartnerFirstRefusal, OnlyTheDocumentChoosersNeedAPartner)
{
    EXPECT_EQ(PartnerFirstRefusal(u"应收单据选择"_s), u"请先选择付款单位。"_s);
    EXPECT_EQ(PartnerFirstRefusal(u"应付单据选择"_s), u"请先选择收款单位。"_s);
    EXPECT_EQ(PartnerFirstRefusal(u"批发客户选择"_s), QString());
}

// "Last" refers to a fixed order of the kinds, retail, wholesale, supplier, and not to the
// position in the text: /供货商/批发客户 still gives the supplier window. A class that names none of them
// gives an empty name.
TEST(PartnerEntryName, TheLastKindTheClassNamesWins)
{
    const QList<QPair<QString, QString>> cases = {
        {u"/零售客户/会员"_s, u"零售客户录入"_s},
        {u"/批发客户"_s, u"批发客户录入"_s},
        {u"/供货商/批发客户"_s, u"供货商录入"_s},
        {u"/零售客户/批发客户"_s, u"批发客户录入"_s},
        {u"/其它"_s, QString()},
        {QString(), QString()},
    };
    for (const auto &[customerClass, entryName] : cases)
        EXPECT_EQ(PartnerEntryName(customerClass), entryName) << customerClass.toStdString();
}

} // namespace header_choosing_test
