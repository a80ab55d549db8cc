#include "client/documents/document_description.h"

#include <QList>
#include <QStringList>
#include <variant>

namespace kalvo::client {
namespace {

using namespace Qt::StringLiterals;

using Value = QString DescriptionValues::*;

constexpr Value kCustomer = &DescriptionValues::customer;
constexpr Value kAgent = &DescriptionValues::agent;
constexpr Value kOutStore = &DescriptionValues::outStore;
constexpr Value kInStore = &DescriptionValues::inStore;
constexpr Value kAccount = &DescriptionValues::account;
constexpr Value kFirstItem = &DescriptionValues::firstItem;
constexpr Value kTotal = &DescriptionValues::total;

// A fixed word of the description or one of the shown values.
using Piece = std::variant<QString, Value>;

struct Description {
    QStringList entryNames;
    QList<Piece> pieces;
};

const QList<Description> &Descriptions()
{
    static const QList<Description> descriptions{
        {{u"进货单录入"_s}, {u"从【"_s, kCustomer, u"】购进【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"进货订单录入"_s}, {u"从【"_s, kCustomer, u"】订购【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"进货退货单录入"_s}, {u"进货退货【"_s, kFirstItem, u"】等给【"_s, kCustomer, u"】："_s, kAgent}},
        {{u"零售单录入"_s, u"批发单录入"_s}, {u"销售【"_s, kFirstItem, u"】等给【"_s, kCustomer, u"】："_s, kAgent}},
        {{u"销售订单录入"_s, u"零售订单录入"_s}, {u"【"_s, kCustomer, u"】预订了【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"销售退货单录入"_s}, {u"【"_s, kCustomer, u"】销售退货【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"同价调拨单录入"_s},
         {u"同价调拨【"_s, kFirstItem, u"】等商品从【"_s, kOutStore, u"】到【"_s, kInStore, u"】："_s, kAgent}},
        {{u"变价调拨单录入"_s},
         {u"变价调拨【"_s, kFirstItem, u"】等商品从【"_s, kOutStore, u"】到【"_s, kInStore, u"】："_s, kAgent}},
        {{u"报损单录入"_s}, {u"报损【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"赠送单录入"_s}, {u"赠送【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"获赠单录入"_s}, {u"获赠【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"商品调价单录入"_s}, {u"部分调整【"_s, kFirstItem, u"】等的成本单价："_s, kAgent}},
        {{u"报溢单录入"_s}, {u"报溢【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"拆装/生产单录入"_s}, {u"用【"_s, kFirstItem, u"】等原材料进行拆装/生产："_s, kAgent}},
        {{u"现金费用单录入"_s}, {u"现金付【"_s, kFirstItem, u"】等费用"_s, kTotal, u"元："_s, kAgent}},
        {{u"一般费用单录入"_s}, {u"【"_s, kFirstItem, u"】等费用共"_s, kTotal, u"元："_s, kAgent}},
        {{u"其它收入单录入"_s}, {u"【"_s, kFirstItem, u"】等收入共"_s, kTotal, u"元："_s, kAgent}},
        {{u"提现/存现/转帐单录入"_s},
         {u"从【"_s, kAccount, u"】转款到【"_s, kFirstItem, u"】共"_s, kTotal, u"元："_s, kAgent}},
        {{u"收款单录入"_s}, {u"【"_s, kFirstItem, u"】收到【"_s, kCustomer, u"】的款"_s, kTotal, u"元："_s, kAgent}},
        {{u"付款单录入"_s}, {u"【"_s, kFirstItem, u"】付款给【"_s, kCustomer, u"】"_s, kTotal, u"元："_s, kAgent}},
        {{u"固定资产购置单录入"_s}, {u"购置【"_s, kFirstItem, u"】等固定资产："_s, kAgent}},
        {{u"固定资产变卖单录入"_s}, {u"变卖【"_s, kFirstItem, u"】等固定资产："_s, kAgent}},
        {{u"固定资产折旧单录入"_s}, {u"折旧【"_s, kFirstItem, u"】等固定资产"_s, kAgent}},
        {{u"待摊费用发生单录入"_s}, {u"待摊费用发生"_s, kTotal, u"元："_s, kAgent}},
        {{u"待摊费用摊销单录入"_s}, {u"待摊费用摊销"_s, kTotal, u"元："_s, kAgent}},
        {{u"应收款减少单录入"_s}, {u"调帐：对【"_s, kCustomer, u"】的应收款减少了"_s, kTotal, u"元："_s, kAgent}},
        {{u"应收款增加单录入"_s}, {u"调帐：对【"_s, kCustomer, u"】的应收款增加了"_s, kTotal, u"元："_s, kAgent}},
        {{u"应付款增加单录入"_s}, {u"调帐：对【"_s, kCustomer, u"】的应付款增加了"_s, kTotal, u"元："_s, kAgent}},
        {{u"应付款减少单录入"_s}, {u"调帐：对【"_s, kCustomer, u"】的应付款减少了"_s, kTotal, u"元："_s, kAgent}},
        {{u"资金减少单录入"_s}, {u"调帐：【"_s, kFirstItem, u"】减少了"_s, kTotal, u"元："_s, kAgent}},
        {{u"资金增加单录入"_s}, {u"调帐：【"_s, kFirstItem, u"】增加了"_s, kTotal, u"元："_s, kAgent}},
        {{u"收入转期初单录入"_s}, {u"调帐："_s, kTotal, u"元【"_s, kFirstItem, u"】收入转入期初资本："_s, kAgent}},
        {{u"费用转期初单录入"_s}, {u"调帐："_s, kTotal, u"元【"_s, kFirstItem, u"】费用转入期初资本："_s, kAgent}},
        {{u"借出单录入"_s}, {u"【"_s, kCustomer, u"】借出【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"借出还回单录入"_s}, {u"【"_s, kCustomer, u"】借出还回【"_s, kFirstItem, u"】等商品："_s, kAgent}},
        {{u"借转销售单录入"_s}, {u"与【"_s, kCustomer, u"】结算【"_s, kFirstItem, u"】等商品："_s, kAgent}},
        {{u"借进单录入"_s}, {u"从【"_s, kCustomer, u"】借进【"_s, kFirstItem, u"】等："_s, kAgent}},
        {{u"借进还出单录入"_s}, {u"借进还出【"_s, kFirstItem, u"】等给【"_s, kCustomer, u"】："_s, kAgent}},
        {{u"借进转进货单录入"_s}, {u"与【"_s, kCustomer, u"】结算【"_s, kFirstItem, u"】等借进商品："_s, kAgent}},
    };
    return descriptions;
}

const Description *DescriptionOf(const QString &entryName)
{
    for (const Description &description : Descriptions()) {
        if (description.entryNames.contains(entryName))
            return &description;
    }
    return nullptr;
}

} // namespace

QString DescribeDocument(const QString &entryName, const DescriptionValues &values)
{
    const Description *description = DescriptionOf(entryName);
    if (!description)
        return {};
    QString text;
    for (const Piece &piece : description->pieces) {
        if (const QString *word = std::get_if<QString>(&piece))
            text += *word;
        else
            text += values.*std::get<Value>(piece);
    }
    return text;
}

} // namespace kalvo::client
