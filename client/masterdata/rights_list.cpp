/*
 * Builds the queries for the rights catalogue and one operator's rows, and packs the ticks shown
 * into the arguments of `userright`. The discount rate counts only while its right is ticked;
 * otherwise it is neither checked nor sent.
 */
#include "client/masterdata/rights_list.h"

#include "client/core/sql_text.h"
#include "common/right_names.h"
#include "common/wire_lists.h"

#include <QRegularExpression>

namespace kalvo::client {

using namespace Qt::StringLiterals;

const QStringList &RightClasses()
{
    static const QStringList classes = {u"基本信息权限"_s, u"期初信息权限"_s, u"业务录入权限"_s,
                                        u"业务审核权限"_s, kQueryRightsClass, kOtherRightsClass};
    return classes;
}

QString RightsOfClassSql(const QString &rightClass)
{
    return u"select id,name from rightinfo where class="_s + SqlText(rightClass) + u" order by ord,id"_s;
}

QString UserRightsSql(qint64 userId)
{
    return u"select rightid,ifhave,f_param from userright where userid="_s + QString::number(userId);
}

bool IsDiscountRate(const QString &text)
{
    static const QRegularExpression decimal(u"^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"_s);
    if (!decimal.match(text).hasMatch())
        return false;
    const double rate = text.toDouble();
    return rate >= 0 && rate <= 1;
}

std::optional<QStringList> UserrightArguments(qint64 userId, const QList<RightTick> &ticks, const QString &rate)
{
    NameValueList rights;
    bool discount = false;
    for (const RightTick &tick : ticks) {
        rights.append(tick.name, tick.ticked ? u"true"_s : u"false"_s);
        discount = discount || (tick.name == kDiscountRight && tick.ticked);
    }
    // The caller must handle the empty result before sending: a ticked discount right with the
    // rate "85" ends here, as 85 is above 1.
    if (discount && !IsDiscountRate(rate))
        return std::nullopt;
    return QStringList{QString::number(userId), rights.toWire(), discount ? rate : QString()};
}

} // namespace kalvo::client
