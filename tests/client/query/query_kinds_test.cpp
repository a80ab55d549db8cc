#include "client/query/query_kinds.h"
#include "client/core/detail_kinds.h"
#include "tests/client/query/shipped_definitions.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace query_kinds_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace shipped_definitions;
using namespace Qt::StringLiterals;

namespace {

// The captions of the result rows of `rname`.
QSet<QString> ResultCaptions(const QString &rname)
{
    QSet<QString> captions;
    for (const ShippedRow &row : ShippedRowsOf(rname, u"查询结果"_s))
        captions << row.cfname;
    return captions;
}

bool HasButton(const QueryKind &kind, const QString &caption)
{
    return std::ranges::any_of(kind.actions.buttons,
                               [&](const BarButton &button) { return button.caption == caption; });
}

// The tables the definition `rname` reads.
QStringList ShippedTables(const QString &rname)
{
    QStringList tables;
    for (const ShippedRow &row : ShippedRowsOf(rname, u"查询表名"_s))
        tables << row.etname.split(u',', Qt::SkipEmptyParts);
    for (QString &table : tables)
        table = table.trimmed();
    return tables;
}

// Whether the definition `rname` has a condition of that caption and control.
bool HasCondition(const QString &rname, const QString &caption, const QString &control)
{
    return std::ranges::any_of(ShippedRowsOf(rname, u"查询条件"_s), [&](const ShippedRow &row) {
        return row.cfname == caption && row.wobject == control;
    });
}

} // namespace

TEST(QueryKinds, SeventySixKindsTwelveComputedSevenEyewear)
{
    const QList<QueryKind> &kinds = QueryKindTable();
    EXPECT_EQ(kinds.size(), 76);
    EXPECT_EQ(QSet<QString>(QueryKinds().begin(), QueryKinds().end()).size(), 76) << "a kind stands in one row";
    EXPECT_EQ(std::ranges::count_if(kinds, &QueryKind::computed), 12);
    EXPECT_EQ(std::ranges::count_if(kinds, &QueryKind::eyewear), 7);
}

TEST(QueryKinds, RulesPerKind)
{
    const QueryKind &plain = QueryKindNamed(u"进货查询"_s);
    EXPECT_TRUE(plain.commonTab && plain.customTab && plain.commonByClass && plain.statusBar && plain.conditionArea);
    EXPECT_EQ(plain.classTree, u"商品类别"_s);
    EXPECT_FALSE(plain.asksCostRight);

    const QueryKind &custom = QueryKindNamed(u"应收应付查询"_s);
    EXPECT_FALSE(custom.commonTab);
    EXPECT_TRUE(custom.customTab);
    EXPECT_FALSE(custom.customByClass);

    const QueryKind &eyewear = QueryKindNamed(u"镜片库存查询"_s);
    EXPECT_FALSE(eyewear.customTab);
    EXPECT_FALSE(eyewear.commonByClass);

    EXPECT_FALSE(QueryKindNamed(u"现金银行查询"_s).conditionArea);
    EXPECT_FALSE(QueryKindNamed(u"资产负债表(平衡表)查询"_s).statusBar);
    EXPECT_EQ(QueryKindNamed(u"客户销售查询"_s).classTree, u"客商类别"_s);
    EXPECT_TRUE(QueryKindNamed(u"借转销售查询"_s).asksCostRight);
    EXPECT_TRUE(QueryKindNamed(u"库存查询"_s).asksCostRight);
    EXPECT_FALSE(QueryKindNamed(u"职员销售查询"_s).customByClass);
}

TEST(QueryKinds, ANameThatIsNoKindOffersBothTabsAndNoButton)
{
    const QueryKind &none = QueryKindNamed(u"进货查寻"_s);
    EXPECT_TRUE(none.commonTab && none.customTab && none.commonByClass && none.statusBar);
    EXPECT_TRUE(none.actions.buttons.isEmpty());
    EXPECT_FALSE(none.actions.tail);
    EXPECT_EQ(none.totals, TotalsPlan::None);
    EXPECT_EQ(none.sort, SortModes::None);
}

TEST(QueryKinds, DefinitionNames)
{
    EXPECT_EQ(KindStem(u"商品销售查询"_s), u"商品销售"_s);
    EXPECT_EQ(ConditionRowsName(u"往来客商查询"_s), u"往来客商自定义查询"_s);
    EXPECT_EQ(ConditionRowsName(u"进货查询"_s), u"进货查询"_s);
    EXPECT_EQ(ByClassRowsName(u"库存查询"_s), u"库存按类查询"_s);
    EXPECT_EQ(ByClassRowsName(u"进销存变动表"_s), u"进销存变动表按类查询"_s);
    EXPECT_EQ(DetailStem(u"进销存变动表"_s), u"进销存变动表"_s);
    EXPECT_EQ(DetailStem(u"进货订单统计"_s), u"进货订单"_s);
}

// The table against the shipped definitions, which name every kind: each
// kind's conditions are shipped, and so are the definitions its tabs, its
// by-class mode and its drill buttons open; no shipped custom or by-class
// definition is left without a kind that opens it.
TEST(QueryKinds, EveryKindOpensShippedDefinitions)
{
    for (const QueryKind &kind : QueryKindTable()) {
        const std::string name = kind.name.toStdString();
        EXPECT_TRUE(Shipped(ConditionRowsName(kind.name))) << name;
        if (kind.conditionArea && kind.commonTab && kind.customTab) {
            EXPECT_TRUE(Shipped(CustomRowsName(kind.name))) << name;
        }
        EXPECT_EQ(Shipped(ByClassRowsName(kind.name)), !kind.classColumn().isEmpty() && kind.commonByClass) << name;
    }
}

TEST(QueryKinds, EveryShippedCustomOrByClassDefinitionHasItsKind)
{
    QSet<QString> opened;
    for (const QueryKind &kind : QueryKindTable()) {
        if (kind.customTab)
            opened << CustomRowsName(kind.name);
        if (kind.commonByClass || (kind.customTab && kind.customByClass))
            opened << ByClassRowsName(kind.name);
    }
    for (const QString &rname : ShippedDefinitions().keys())
        if (rname.endsWith(u"自定义查询"_s) || rname.endsWith(u"按类查询"_s)) {
            EXPECT_TRUE(opened.contains(rname)) << rname.toStdString();
        }
}

TEST(QueryKinds, DrillButtonsOpenShippedDefinitions)
{
    struct Case {
        QString caption;
        QString suffix; // after the kind's stem
    };
    const QList<Case> cases = {
        {u"明细帐(&D)"_s, u"明细查询"_s},           {u"每月比较(&B)"_s, u"每月比较查询"_s},
        {u"权益每月比较(&B)"_s, u"每月比较查询"_s}, {u"单品分析(&F)"_s, u"单品分析查询"_s},
        {u"进货渠道(&F)"_s, u"渠道查询"_s},         {u"回款详情(&X)"_s, u"详情"_s},
    };
    for (const Case &c : cases) {
        int kinds = 0;
        for (const QueryKind &kind : QueryKindTable()) {
            if (!HasButton(kind, c.caption))
                continue;
            ++kinds;
            const QString rname =
                (c.caption.startsWith(u"明细帐") ? DetailStem(kind.name) : KindStem(kind.name)) + c.suffix;
            EXPECT_TRUE(Shipped(rname)) << kind.name.toStdString() << " " << rname.toStdString();
        }
        EXPECT_GT(kinds, 0) << c.caption.toStdString();
    }
}

// A summed caption is a result column of the kind's shipped definition (the
// kinds computed in code and the lens grids make their own columns).
TEST(QueryKinds, SummedCaptionsAreShippedResultColumns)
{
    for (const QueryKind &kind : QueryKindTable()) {
        if (kind.totals != TotalsPlan::Summed || kind.computed)
            continue;
        EXPECT_EQ(kind.summed.captions.isEmpty(), kind.eyewear) << kind.name.toStdString();
        EXPECT_EQ(kind.summed.labels.size(), qMax<qsizetype>(1, kind.summed.captions.size()))
            << kind.name.toStdString();
        const QSet<QString> captions = ResultCaptions(ConditionRowsName(kind.name));
        for (const QString &caption : kind.summed.captions)
            EXPECT_TRUE(captions.contains(caption)) << kind.name.toStdString() << " " << caption.toStdString();
    }
}

// A column a kind computes in code is a result column of its shipped
// definition (the kinds computed in code make their own columns).
TEST(QueryKinds, ComputedColumnsAreShippedResultColumns)
{
    const QHash<ComputedColumn, QString> captions = {{ComputedColumn::PriceMargin, u"进销差价"_s},
                                                     {ComputedColumn::Commission, u"提成"_s},
                                                     {ComputedColumn::OverdueDays, u"超期天数"_s}};
    int checked = 0;
    for (const QueryKind &kind : QueryKindTable()) {
        if (kind.computedColumn == ComputedColumn::None || kind.computed)
            continue;
        EXPECT_TRUE(ResultCaptions(ConditionRowsName(kind.name)).contains(captions.value(kind.computedColumn)))
            << kind.name.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, captions.size());
}

// The edits a value preset fills follow conditions of the kind's shipped
// definition; a kind without a condition area runs at once.
TEST(QueryKinds, PresetLabelsAreShippedConditionsAndKindsWithoutConditionsRunAtOnce)
{
    for (const QueryKind &kind : QueryKindTable()) {
        QSet<QString> conditions;
        for (const ShippedRow &row : ShippedRowsOf(ConditionRowsName(kind.name), u"查询条件"_s))
            conditions << row.cfname;
        for (const QString &label : kind.presetLabels)
            EXPECT_TRUE(conditions.contains(label)) << kind.name.toStdString() << " " << label.toStdString();
        if (!kind.conditionArea) {
            EXPECT_TRUE(kind.runsAtOnce) << kind.name.toStdString();
        }
    }
}

// A kind charts its rows where their double click shows the chart, by a
// field of its shipped result.
TEST(QueryKinds, AChartingKindChartsByAShippedResultField)
{
    for (const QueryKind &kind : QueryKindTable()) {
        EXPECT_EQ(kind.chart.labelField.isEmpty(), kind.rowDrill != u"ShowChart"_s) << kind.name.toStdString();
        if (kind.chart.labelField.isEmpty())
            continue;
        EXPECT_FALSE(kind.chart.title.isEmpty()) << kind.name.toStdString();
        const QList<ShippedRow> results = ShippedRowsOf(ConditionRowsName(kind.name), u"查询结果"_s);
        EXPECT_TRUE(std::ranges::any_of(results, [&](const ShippedRow &row) {
            return row.efname.endsWith(kind.chart.labelField);
        })) << kind.name.toStdString();
    }
}

// A kind that lists reversed documents offers to reverse one.
TEST(QueryKinds, AKindListingReversalsOffersThem)
{
    for (const QueryKind &kind : QueryKindTable())
        EXPECT_EQ(kind.reversals, HasButton(kind, u"红字反冲(&F)"_s)) << kind.name.toStdString();
}

// A kind sorts where it offers "排序(&V)", on its bar or by a row's double click.
TEST(QueryKinds, AKindWithASortDialogOffersIt)
{
    for (const QueryKind &kind : QueryKindTable())
        EXPECT_EQ(kind.sort != SortModes::None, HasButton(kind, u"排序(&V)"_s) || kind.rowDrill == u"SortResult"_s)
            << kind.name.toStdString();
}

// The radios of a kind's shipped conditions test the column it groups them
// on; every kind whose radios test the document kind groups them.
TEST(QueryKinds, RadiosAreGroupedOnTheColumnTheShippedRadiosTest)
{
    for (const QueryKind &kind : QueryKindTable()) {
        QSet<QString> radioColumns;
        for (const ShippedRow &row : ShippedRowsOf(ConditionRowsName(kind.name), u"查询条件"_s))
            if (row.wobject == u"radiobutton")
                radioColumns << row.efname;
        if (!kind.radioColumn.isEmpty()) {
            EXPECT_TRUE(radioColumns.contains(kind.radioColumn)) << kind.name.toStdString();
        }
        if (radioColumns.contains(kDocumentKindColumn)) {
            EXPECT_EQ(kind.radioColumn, kDocumentKindColumn) << kind.name.toStdString();
        }
    }
}

// The operator's store limit names the store, his sale limit the document's
// kind: the kind's shipped definition reads them.
TEST(QueryKinds, OperatorLimitedKindsReadWhatTheLimitsName)
{
    const auto mentions = [](const QString &rname, const QString &word) {
        return std::ranges::any_of(ShippedDefinitions().value(rname),
                                   [&](const ShippedRow &row) { return row.etname.contains(word); }) ||
               std::ranges::any_of(ShippedRowsOf(rname, u"查询条件"_s),
                                   [&](const ShippedRow &row) { return row.efname.contains(word); });
    };
    int limited = 0;
    for (const QueryKind &kind : QueryKindTable()) {
        if (kind.limitedBy == LimitedBy::None)
            continue;
        ++limited;
        EXPECT_TRUE(mentions(kind.name, u"store"_s)) << kind.name.toStdString();
        if (kind.limitedBy == LimitedBy::StoreAndSale) {
            EXPECT_TRUE(mentions(kind.name, u"maincheck"_s)) << kind.name.toStdString();
        }
    }
    EXPECT_EQ(limited, 19);
}

// "明细帐" of a row opens the kind's "…明细查询": a ledger kind's is read from
// "readtemp", the others' from the account set on the handed-over condition.
TEST(QueryKinds, LedgerDrillsOpenShippedDetailsOfTheirSource)
{
    for (const QueryKind &kind : QueryKindTable()) {
        const std::string name = kind.name.toStdString();
        if (HasButton(kind, u"明细帐(&D)"_s)) {
            EXPECT_NE(kind.ledger, LedgerDrill::None) << name;
        }
        EXPECT_TRUE(!kind.ledgerKept || kind.ledger == LedgerDrill::Subject) << name;
        switch (kind.ledger) {
        case LedgerDrill::None:
        case LedgerDrill::Stocktake:
        case LedgerDrill::SignIn: continue;
        case LedgerDrill::Receivables:
            EXPECT_TRUE(ReadsReadTemp(dkind::kReceivableDetail) && ReadsReadTemp(dkind::kPayableDetail)) << name;
            continue;
        default: break;
        }
        const QString detail = DetailStem(kind.name) + u"明细查询"_s;
        EXPECT_TRUE(Shipped(detail)) << name;
        EXPECT_EQ(ReadsReadTemp(detail), kind.ledger == LedgerDrill::Stock || kind.ledger == LedgerDrill::Subject)
            << name;
    }
}

// A kind prints by a layout named after its whole name where one is shipped,
// else after its stem.
TEST(QueryKinds, PrintedWholeWhereALayoutOfTheWholeNameIsShipped)
{
    for (const QueryKind &kind : QueryKindTable())
        EXPECT_EQ(kind.printedWhole, ShippedPrintLayouts().contains(kind.name + u"打印"_s)) << kind.name.toStdString();
}

// A kind's drill or action column stands where it offers the button that
// uses it: the price basis, the text messages, the collections.
TEST(QueryKinds, ActionColumnsStandWhereTheirButtonsAre)
{
    for (const QueryKind &kind : QueryKindTable()) {
        const std::string name = kind.name.toStdString();
        EXPECT_EQ(kind.pricedByBasis, HasButton(kind, u"价格方式(&J)"_s)) << name;
        EXPECT_EQ(!kind.smsText.isEmpty(), HasButton(kind, u"短信群发(&F)"_s)) << name;
        EXPECT_EQ(!kind.collections.detailKind.isEmpty(), HasButton(kind, u"回款详情(&X)"_s)) << name;
        EXPECT_EQ(!kind.personTable.isEmpty(), kind.totals == TotalsPlan::SalesStatistics) << name;
        if (!kind.recordEntry.isEmpty() || kind.editsRecords) {
            EXPECT_EQ(kind.rowDrill, u"OpenRowRecord"_s) << name;
        }
    }
}

// "回款详情(&X)" opens a shipped collections kind on a condition of the
// row's key in a table that kind reads.
TEST(QueryKinds, CollectionDrillsOpenShippedCollectionKinds)
{
    int drills = 0;
    for (const QueryKind &kind : QueryKindTable()) {
        const CollectionDrill &drill = kind.collections;
        if (drill.detailKind.isEmpty())
            continue;
        ++drills;
        const std::string name = kind.name.toStdString();
        EXPECT_EQ(DetailKindNamed(drill.detailKind).bar, DetailBar::Collections) << name;
        EXPECT_TRUE(Shipped(drill.detailKind)) << name;
        const QStringList tables = ShippedTables(drill.detailKind);
        const QString keyTable = drill.condition.section(u' ', -1).section(u'.', 0, 0);
        EXPECT_TRUE(tables.contains(keyTable)) << name;
        EXPECT_TRUE(drill.condition.endsWith(u'=')) << name;
    }
    EXPECT_EQ(drills, 2);
}

// The texts a kind builds ask what its shipped definition has: the chosen
// store of a condition on the store, the overdue radio, the tables its
// by-class grouping and its goods class filter name.
TEST(QueryKinds, QueryTextColumnsFollowTheShippedDefinitions)
{
    for (const QueryKind &kind : QueryKindTable()) {
        const std::string name = kind.name.toStdString();
        const QString common = ConditionRowsName(kind.name);
        if (kind.storeRequired) {
            EXPECT_TRUE(std::ranges::any_of(ShippedRowsOf(common, u"查询条件"_s),
                                            [](const ShippedRow &row) { return row.efname == u"store.name"; }))
                << name;
        }
        if (kind.overdueChoice) {
            EXPECT_TRUE(HasCondition(common, u"只显示超期应收单据"_s, u"radiobutton"_s)) << name;
            EXPECT_TRUE(kind.radioColumn.isEmpty()) << name;
        }
        if (kind.alarm != StockAlarm::None) {
            EXPECT_TRUE(ShippedTables(common).contains(u"storegoods"_s)) << name;
        }
        if (kind.commonTabByGoodsClass) {
            EXPECT_TRUE(ShippedTables(common).contains(u"goods"_s)) << name;
            EXPECT_NE(kind.classTree, kGoodsTree) << name;
        }
        if (kind.customTab && kind.customByClass && !kind.classColumn().isEmpty()) {
            const QStringList tables = ShippedTables(CustomRowsName(kind.name));
            for (const QString &column : {kind.classGrouping.column, kind.classGrouping.unconditioned})
                if (!column.isEmpty()) {
                    EXPECT_TRUE(tables.contains(column.section(u'.', 0, 0))) << name << " " << column.toStdString();
                }
        }
    }
}

// A kind names its details after its whole name where those are shipped so.
TEST(QueryKinds, DetailsNamedWholeWhereShippedSo)
{
    for (const QueryKind &kind : QueryKindTable())
        EXPECT_EQ(kind.detailsNamedWhole, Shipped(kind.name + u"明细查询"_s)) << kind.name.toStdString();
}

} // namespace query_kinds_test
