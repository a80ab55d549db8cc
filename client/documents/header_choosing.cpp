/*
 * Answers questions about a header field from its chooser name or caption, and builds the SQL text
 * for finding partners without running it. Names and captions are compared exactly; an unknown one
 * gets a default, such as false, an empty string or the row's stored filter.
 */
#include "client/documents/header_choosing.h"

#include "client/core/sql_text.h"
#include "common/partner_classes.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::client {

bool IsPartnerChooser(const QString &xzname)
{
    return xzname == u"零售客户选择" || xzname == u"批发客户选择" || xzname == u"供货商选择";
}

QString ChooserFilter(const LayoutRow &row, const QString &shownText)
{
    if (shownText.isEmpty() || !IsPartnerChooser(row.xzname))
        return row.xzparam;
    // A typed "ab" becomes the pattern "%ab%", so it may stand anywhere in the display field.
    return row.displayField() + u" like "_s + SqlText(u'%' + shownText + u'%');
}

QString PartnerRowsSql(const DocumentKind &kind, const QString &condition)
{
    // When there is no class limit, its "and" is dropped too. `condition` goes in without
    // brackets, so it must hold no top-level "or".
    const QString classes = ClassUnderSql(PartnerClassTops(kind.partner));
    return u"select * from customer where "_s + condition + (classes.isEmpty() ? QString() : u" and "_s + classes);
}

QString PartnerFirstRefusal(const QString &xzname)
{
    if (xzname == u"应收单据选择")
        return u"请先选择付款单位。"_s;
    if (xzname == u"应付单据选择")
        return u"请先选择收款单位。"_s;
    return {};
}

bool ViewsInRecordWindow(const QString &xzname)
{
    return IsPartnerChooser(xzname) || xzname == u"员工选择";
}

QString CustomerColumnShownBy(const QString &cfname)
{
    static const QHash<QString, QString> columns{{u"客户全名"_s, u"name"_s},
                                                 {u"往来客商"_s, u"name"_s},
                                                 {u"积分"_s, u"jf"_s},
                                                 {u"消费金额"_s, u"xfmoney"_s},
                                                 {u"购买次数"_s, u"gmcs"_s}};
    return columns.value(cfname);
}

} // namespace kalvo::client
