/*
 * Answers two questions about an entry kind from two fixed tables: which category it starts with,
 * and whether a given category path is allowed. CategoryRefusal() walks the rule table from the
 * top, and the rules that name the entry test the path through their own function. The tables are
 * independent, so a default has to be kept in step with the rules of its kind by hand.
 */
#include "common/category_rules.h"

#include "common/partner_classes.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;

namespace kalvo {
namespace {

struct CategoryRule {
    // The entry names the rule applies to; one rule may serve several, and one entry may appear in
    // several rules.
    QStringList kinds;
    // Returns true when the category is acceptable, also in the rules that forbid a word.
    std::function<bool(const QString &category)> holds;
    QString message;
};

// Plain substring search, so a part counts wherever it stands in the path. An empty list of parts
// gives false.
bool ContainsAny(const QString &category, const QStringList &parts)
{
    for (const QString &part : parts)
        if (category.contains(part))
            return true;
    return false;
}

// `part` is captured by value because the returned function lives on in the static rule table
// after the argument is gone.
std::function<bool(const QString &)> Contains(const QString &part)
{
    return [part](const QString &category) { return category.contains(part); };
}

// In the order they are checked; the first broken one refuses.
const QList<CategoryRule> &CategoryRules()
{
    // Customers and suppliers have two rules each, the required class before the forbidden word. A
    // path that breaks both therefore gets the message about the class.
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
             // One of the four account roots is enough.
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
             // The reverse of the goods rules above: a path with any of these parts belongs to
             // another entry kind. An empty category passes here.
             return !ContainsAny(c, {u"/镜架"_s, u"/设备"_s, u"/镜片"_s, u"/隐形眼镜"_s, u"/服务项目"_s});
         },
         u"类别不能包含[/镜架]，[/镜片]，[/隐形眼镜]，[/设备]，[/服务项目]"_s},
    };
    return rules;
}

} // namespace

QString DefaultCategory(const QString &entryName)
{
    // Each default contains the part its kind's rule asks for, as "/镜架" does for "镜架录入". Kinds
    // such as "银行帐户录入" have a rule but no default, so their category has to come from the user.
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
    // An empty category breaks the rules that require a part: "镜架录入" with "" is refused, with
    // "/镜架" it passes. Fill in the default before asking.
    for (const CategoryRule &rule : CategoryRules())
        if (rule.kinds.contains(entryName) && !rule.holds(category))
            return rule.message;
    return {};
}

} // namespace kalvo
