#include "common/system_subjects.h"

using namespace Qt::StringLiterals;

namespace kalvo {

const QStringList &SystemSubjects()
{
    static const QStringList names = {
        u"现金"_s,
        u"待摊费用"_s,
        u"应收款"_s,
        u"借出商品"_s,
        u"应付款"_s,
        u"借进商品"_s,
        u"库存商品"_s,
        u"销售收入"_s,
        u"商品报溢收入"_s,
        u"商品获赠收入"_s,
        u"成本调价收入"_s,
        u"变价调拨差价"_s,
        u"商品拆装/生产差价"_s,
        u"借转进货结算与成本差"_s,
        u"销售成本"_s,
        u"商品报损"_s,
        u"商品赠出"_s,
        u"固定资产折旧"_s,
        u"进货打折收入"_s,
        u"进货退货打折亏损"_s,
        u"进货退货差价"_s,
        u"销售打折亏损"_s,
        u"销售退货打折收入"_s,
        u"期初资本"_s,
        u"利润"_s,
    };
    return names;
}

} // namespace kalvo
