#include "common/system_subjects.h"

namespace kalvo {

const QStringList &SystemSubjects()
{
    static const QStringList names = {
        QStringLiteral("现金"),         QStringLiteral("待摊费用"),       QStringLiteral("应收款"),
        QStringLiteral("借出商品"),     QStringLiteral("应付款"),         QStringLiteral("借进商品"),
        QStringLiteral("库存商品"),     QStringLiteral("销售收入"),       QStringLiteral("商品报溢收入"),
        QStringLiteral("商品获赠收入"), QStringLiteral("成本调价收入"),   QStringLiteral("变价调拨差价"),
        QStringLiteral("商品拆装/生产差价"), QStringLiteral("借转进货结算与成本差"), QStringLiteral("销售成本"),
        QStringLiteral("商品报损"),     QStringLiteral("商品赠出"),       QStringLiteral("固定资产折旧"),
        QStringLiteral("进货打折收入"), QStringLiteral("进货退货打折亏损"), QStringLiteral("进货退货差价"),
        QStringLiteral("销售打折亏损"), QStringLiteral("销售退货打折收入"), QStringLiteral("期初资本"),
        QStringLiteral("利润"),
    };
    return names;
}

} // namespace kalvo
