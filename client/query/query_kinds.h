#pragma once
// The query kinds of the query window and what each kind's window offers:
// which condition tabs and by-class buttons, whether the status bar shows,
// which category tree it loads and whether the operator's cost right is
// asked. A kind named in no rule gets both tabs, both by-class buttons and
// the status bar.

#include <QString>
#include <QStringList>

namespace kalvo::client {

struct QueryKindRules {
    bool commonTab = true;
    bool customTab = true;
    bool commonByClass = true; // "按类查询(&T)" of the common tab
    bool customByClass = true; // "按类查询(&T)" of the custom tab
    bool conditionArea = true; // false: no condition area, the common query runs at once
    bool statusBar = true;
    bool asksCostRight = false;
    QString classTree; // the `t_blob` tree: "商品类别", "客商类别", "科目类别" or empty
};

// Every kind, in menu order.
const QStringList &QueryKinds();
QueryKindRules RulesOfKind(const QString &kind);

// The twelve kinds computed in code rather than from their definitions.
bool IsComputedKind(const QString &kind);
// The seven eyewear kinds (cross-tabs and grids of cells).
bool IsEyewearKind(const QString &kind);
// The kind without its last two characters ("商品销售查询" gives "商品销售").
QString KindStem(const QString &kind);
// The `rname` of the common tab's condition rows: the kind, or for the three
// custom-only kinds their custom definition.
QString ConditionRowsName(const QString &kind);
// The `rname` of the custom tab's and the by-class mode's definitions.
QString CustomRowsName(const QString &kind);
QString ByClassRowsName(const QString &kind);

} // namespace kalvo::client
