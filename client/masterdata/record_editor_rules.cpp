/*
 * Decides small questions of the record editor from the arguments alone, keeping no changing state
 * between calls, so the functions can be called in any order.
 */
#include "client/masterdata/record_editor_rules.h"

#include "common/wire_number.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kalvo::client {

QString ChosenFieldText(const QString &column, const QString &current, const QString &chosen)
{
    // With "A" in the field, choosing "B" gives "A,B". Repeats are not filtered: choosing "A"
    // again gives "A,A".
    if (!current.isEmpty() && (column == u"ghs" || column == u"cd"))
        return current + u',' + chosen;
    return chosen;
}

QString CostBoxText(bool adding, double oldQuantity, double oldAmount)
{
    if (adding)
        return {};
    // An amount of 150 over a quantity of 4 gives 37.5; the zero test keeps the division from
    // running without a quantity.
    return oldQuantity == 0 ? u"0"_s : FormatWireNumber(oldAmount / oldQuantity);
}

bool RecordPrintAllowed(const QString &entryName, const QString &tableName)
{
    static const QStringList printed = {u"零售客户录入"_s, u"批发客户录入"_s, u"供货商录入"_s, u"日常往来录入"_s,
                                        u"商品录入"_s,     u"镜片录入"_s,     u"镜架录入"_s,   u"设备录入"_s,
                                        u"隐形眼镜录入"_s, u"其它商品录入"_s, u"员工录入"_s,   u"服务项目录入"_s,
                                        u"客户病历录入"_s};
    // The table is tested as well, so a listed entry name still does not print when its record is
    // stored in `systemparam`.
    return printed.contains(entryName) && tableName != u"systemparam";
}

} // namespace kalvo::client
