#include "client/masterdata/record_rules.h"

#include "common/partner_classes.h"
#include "common/wire_number.h"

#include <QList>
#include <QStringList>

#include <cmath>
#include <functional>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

struct CategoryRule {
    QStringList kinds;
    std::function<bool(const QString &category)> holds;
    QString message;
};

bool ContainsAny(const QString &category, const QStringList &parts)
{
    for (const QString &part : parts)
        if (category.contains(part))
            return true;
    return false;
}

std::function<bool(const QString &)> Contains(const QString &part)
{
    return [part](const QString &category) { return category.contains(part); };
}

// In the order they are checked; the first broken one refuses.
const QList<CategoryRule> &CategoryRules()
{
    static const QList<CategoryRule> rules = {
        {{u"零售客户录入"_s, u"批发客户录入"_s},
         [](const QString &c) { return IsCustomer(PartnerClassOf(c)); },
         u"类别必需包含[/零售客户]或[/批发客户]"_s},
        {{u"供货商录入"_s},
         [](const QString &c) { return PartnerClassOf(c) == PartnerClass::Supplier; },
         u"类别必需包含[/供货商]"_s},
        {{u"零售客户录入"_s, u"批发客户录入"_s},
         [](const QString &c) { return !c.contains(u"供货商"); },
         u"类别不能包含[供货商]。"_s},
        {{u"供货商录入"_s}, [](const QString &c) { return !c.contains(u"客户"); }, u"类别不能包含[客户]。"_s},
        {{u"银行帐户录入"_s}, Contains(u"/资产类/银行存款合计"_s), u"类别必需包含[/资产类/银行存款合计]"_s},
        {{u"费用类型录入"_s}, Contains(u"/费用成本类/费用合计"_s), u"类别必需包含[/费用成本类/费用合计]"_s},
        {{u"其它收入录入"_s}, Contains(u"/收入成果类/其它收入合计"_s), u"类别必需包含[/收入成果类/其它收入合计]"_s},
        {{u"固定资产录入"_s}, Contains(u"/资产类/固定资产合计"_s), u"类别必需包含[/资产类/固定资产合计]"_s},
        {{u"科目录入"_s},
         [](const QString &c) {
             return ContainsAny(c, {u"/资产类"_s, u"/负债类"_s, u"/收入成果类"_s, u"/费用成本类"_s});
         },
         u"会计科目所属类别有错，请检查。"_s},
        {{u"镜片录入"_s}, Contains(u"/镜片"_s), u"类别必需包含[/镜片]"_s},
        {{u"隐形眼镜录入"_s}, Contains(u"/隐形眼镜"_s), u"类别必需包含[/隐形眼镜]"_s},
        {{u"镜架录入"_s}, Contains(u"/镜架"_s), u"类别必需包含[/镜架]"_s},
        {{u"设备录入"_s}, Contains(u"/设备"_s), u"类别必需包含[/设备]"_s},
        {{u"服务项目录入"_s}, Contains(u"/服务项目"_s), u"类别必需包含[/服务项目]"_s},
        {{u"其它商品录入"_s},
         [](const QString &c) {
             return !ContainsAny(c, {u"/镜架"_s, u"/设备"_s, u"/镜片"_s, u"/隐形眼镜"_s, u"/服务项目"_s});
         },
         u"类别不能包含[/镜架]，[/镜片]，[/隐形眼镜]，[/设备]，[/服务项目]"_s},
    };
    return rules;
}

// One power's step of the checks, for the sphere and then the cylinder.
QString PowerRefusal(const QString &qgd, const QString &sgd, const std::function<bool(const QString &)> &holds,
                     const QString &sphereMessage, const QString &cylinderMessage)
{
    if (!holds(qgd))
        return sphereMessage;
    if (!holds(sgd))
        return cylinderMessage;
    return {};
}

bool Unsigned(const QString &power)
{
    return !power.startsWith(u'+') && !power.startsWith(u'-');
}

bool TwoDecimals(const QString &power)
{
    const qsizetype point = power.indexOf(u'.');
    return point >= 0 && power.size() - point - 1 == 2;
}

bool QuarterSteps(double power)
{
    const double quarters = power / 0.25;
    return std::abs(quarters - std::round(quarters)) < 1e-9;
}

} // namespace

QString DefaultCategory(const QString &entryName)
{
    static const QList<QPair<QString, QString>> defaults = {
        {u"零售客户录入"_s, u"/零售客户"_s}, {u"批发客户录入"_s, u"/批发客户"_s}, {u"供货商录入"_s, u"/供货商"_s},
        {u"镜架录入"_s, u"/镜架"_s},         {u"设备录入"_s, u"/设备"_s},         {u"服务项目录入"_s, u"/服务项目"_s},
        {u"镜片录入"_s, u"/镜片"_s},         {u"隐形眼镜录入"_s, u"/隐形眼镜"_s}};
    for (const auto &[kind, category] : defaults)
        if (kind == entryName)
            return category;
    return {};
}

QString CategoryRefusal(const QString &entryName, const QString &category)
{
    for (const CategoryRule &rule : CategoryRules())
        if (rule.kinds.contains(entryName) && !rule.holds(category))
            return rule.message;
    return {};
}

QString LensPowerRefusal(const QString &qgd, const QString &sgd)
{
    QString refusal = PowerRefusal(qgd, sgd, Unsigned, u"屈光度前不能加正负号。"_s, u"散光度前不能加正负号。"_s);
    if (refusal.isEmpty())
        refusal =
            PowerRefusal(qgd, sgd, TwoDecimals, u"屈光度的格式不对，应为'0.00'"_s, u"散光度的格式不对，应为'0.00'"_s);
    if (!refusal.isEmpty())
        return refusal;
    const auto sphere = ParseWireNumber(qgd);
    const auto cylinder = ParseWireNumber(sgd);
    if (!sphere || !cylinder)
        return u"屈光度或散光度输入不正确。"_s;
    if (!QuarterSteps(*sphere))
        return u"屈光度的度数不对，应为'0.25'的倍数"_s;
    if (!QuarterSteps(*cylinder))
        return u"散光度的度数不对，应为'0.25'的倍数"_s;
    return {};
}

} // namespace kalvo::client
