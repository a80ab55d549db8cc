// The detail kinds' table against the shipped definitions: every shipped
// definition with conditions that is no query kind's is a detail kind, the kinds read from
// "readtemp" are those whose tables name it and their layouts hold the
// fields their results select, the sums are result columns, and the query
// kinds' drill buttons open a detail kind with the bar they need; the print
// layouts named after a whole kind are shipped.

#include "client/query/query_kinds.h"
#include "client/core/detail_kinds.h"
#include "client/core/readtemp.h"
#include "tests/client/query/shipped_definitions.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace detail_kinds_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace shipped_definitions;
using namespace Qt::StringLiterals;

namespace {

// A definition with conditions that is neither a query kind's nor one of its
// custom or by-class definitions (the choosers' definitions have none).
bool IsDetailDefinition(const QString &rname)
{
    return !ShippedRowsOf(rname, u"查询条件"_s).isEmpty() && !QueryKinds().contains(rname) &&
           !rname.endsWith(u"自定义查询") && !rname.endsWith(u"按类查询");
}

QStringList ColumnNames(const db::TableDef &table)
{
    QStringList names;
    for (const db::ColumnDef &column : table.columns)
        names << column.name;
    return names;
}

bool HasButton(const QueryKind &kind, const QString &caption)
{
    return std::ranges::any_of(kind.actions.buttons,
                               [&](const BarButton &button) { return button.caption == caption; });
}

} // namespace

TEST(DetailKinds, EveryShippedDefinitionThatIsNoQueryKindIsADetailKind)
{
    QSet<QString> shipped;
    for (const QString &rname : ShippedDefinitions().keys())
        if (IsDetailDefinition(rname))
            shipped << rname;
    QSet<QString> table;
    for (const DetailKind &kind : DetailKindTable())
        table << kind.name;
    EXPECT_EQ(table.size(), DetailKindTable().size()) << "a kind stands in one row";
    EXPECT_EQ(table, shipped);
}

TEST(DetailKinds, TheKindsOfReadTempAreThoseWhoseTablesNameItAndHoldTheirFields)
{
    for (const DetailKind &kind : DetailKindTable()) {
        const std::string name = kind.name.toStdString();
        EXPECT_EQ(!kind.readTemp.isEmpty(), ReadsReadTemp(kind.name)) << name;
        if (kind.filledByCaller) {
            EXPECT_FALSE(kind.readTemp.isEmpty()) << name;
        }
        const std::optional<db::TableDef> layout = ReadTempLayout(kind.name);
        if (!layout)
            continue;
        const QStringList columns = ColumnNames(*layout);
        for (const ShippedRow &row : ShippedRowsOf(kind.name, u"查询结果"_s))
            EXPECT_TRUE(columns.contains(row.efname)) << name << " " << row.efname.toStdString();
    }
    EXPECT_FALSE(ReadTempLayout(u"进货明细查询"_s));
    EXPECT_FALSE(ReadTempLayout(u"进货明细"_s));
}

TEST(DetailKinds, TheSingleGoodsAnalysisHasAColumnPerMonth)
{
    const QStringList months{u"2024-01"_s, u"2024-02"_s};
    EXPECT_EQ(ColumnNames(*ReadTempLayout(dkind::kSingleGoodsAnalysis, months)),
              (QStringList{u"id"_s, u"fxxm"_s, u"qnhj"_s, u"t2024-01"_s, u"t2024-02"_s}));
    EXPECT_EQ(ColumnNames(*ReadTempLayout(dkind::kGoodsByStore, months)).size(), 5);
}

TEST(DetailKinds, SummedColumnsAreShippedResultColumns)
{
    int summing = 0;
    for (const DetailKind &kind : DetailKindTable()) {
        QSet<QString> captions;
        for (const ShippedRow &row : ShippedRowsOf(kind.name, u"查询结果"_s))
            captions << row.cfname;
        for (const QString &caption : kind.summed)
            EXPECT_TRUE(captions.contains(caption)) << kind.name.toStdString() << " " << caption.toStdString();
        summing += !kind.summed.isEmpty();
    }
    EXPECT_EQ(summing, 3);
}

// "明细帐(&D)" opens the documents of a detail kind that shows them;
// "每月比较(&B)" a chart of months read from "readtemp"; "回款详情(&X)" the
// collections with their own ledger.
TEST(DetailKinds, DrillButtonsOfTheQueryKindsOpenKindsWithTheirBars)
{
    struct Case {
        QString caption;
        QString suffix; // after the query kind's stem
        DetailBar bar;
        bool readTemp;
    };
    const QList<Case> cases = {
        {u"每月比较(&B)"_s, u"每月比较查询"_s, DetailBar::Chart, true},
        {u"回款详情(&X)"_s, u"详情"_s, DetailBar::Collections, false},
        {u"进货渠道(&F)"_s, u"渠道查询"_s, DetailBar::PartnerRecord, false},
    };
    for (const Case &c : cases)
        for (const QueryKind &queryKind : QueryKindTable()) {
            if (!HasButton(queryKind, c.caption))
                continue;
            const DetailKind &kind = DetailKindNamed(KindStem(queryKind.name) + c.suffix);
            EXPECT_EQ(kind.bar, c.bar) << queryKind.name.toStdString();
            EXPECT_EQ(!kind.readTemp.isEmpty(), c.readTemp) << queryKind.name.toStdString();
        }
    for (const QueryKind &queryKind : QueryKindTable())
        if (HasButton(queryKind, u"明细帐(&D)"_s)) {
            EXPECT_EQ(DetailKindNamed(DetailStem(queryKind.name) + u"明细查询"_s).bar, DetailBar::ViewDocument)
                << queryKind.name.toStdString();
        }
}

// A kind prints by a layout named after its whole name where one is shipped,
// else after its stem.
TEST(DetailKinds, PrintedWholeWhereALayoutOfTheWholeNameIsShipped)
{
    for (const DetailKind &kind : DetailKindTable())
        EXPECT_EQ(kind.printedWhole, ShippedPrintLayouts().contains(kind.name + u"打印"_s)) << kind.name.toStdString();
}

// A row opens what a button of the kind's bar opens, or its document.
TEST(DetailKinds, ARowOpensWhatItsBarOffers)
{
    const QHash<DetailRowTarget, DetailBar> barOf = {{DetailRowTarget::Ledger, DetailBar::Collections},
                                                     {DetailRowTarget::PartnerRecord, DetailBar::PartnerRecord},
                                                     {DetailRowTarget::StoreLimits, DetailBar::StoreLimits}};
    for (const DetailKind &kind : DetailKindTable()) {
        const std::string name = kind.name.toStdString();
        if (barOf.contains(kind.rowTarget)) {
            EXPECT_EQ(kind.bar, barOf.value(kind.rowTarget)) << name;
        }
        if (kind.bar == DetailBar::ViewDocument) {
            EXPECT_EQ(kind.rowTarget, DetailRowTarget::ViewDocument) << name;
        }
        EXPECT_EQ(!kind.ledgerKey.isEmpty(), kind.rowTarget == DetailRowTarget::Ledger) << name;
    }
}

// The ledger of a collections kind reads the table its key names.
TEST(DetailKinds, LedgerKeysAreColumnsOfTheShippedLedgers)
{
    for (const DetailKind &kind : DetailKindTable()) {
        if (kind.ledgerKey.isEmpty())
            continue;
        const QString ledger = kind.name.chopped(2) + u"明细查询"_s;
        QStringList tables;
        for (const ShippedRow &row : ShippedRowsOf(ledger, u"查询表名"_s))
            tables << row.etname.split(u',');
        EXPECT_TRUE(tables.contains(kind.ledgerKey.section(u'.', 0, 0))) << kind.name.toStdString();
    }
}

// The computed columns stand where the shipped definition has what they
// compute from: the deal's amount and its balance, the average cost read
// from "readtemp", the months of the analysis, the chart's label column.
TEST(DetailKinds, ComputedColumnsFollowTheShippedDefinitions)
{
    const auto has = [](const QString &rname, QStringView setname, const QString &caption) {
        return std::ranges::any_of(ShippedRowsOf(rname, setname),
                                   [&](const ShippedRow &row) { return row.cfname == caption; });
    };
    for (const DetailKind &kind : DetailKindTable()) {
        const std::string name = kind.name.toStdString();
        if (kind.balanceFromDeal) {
            EXPECT_TRUE(has(kind.name, u"查询条件", u"成交金额"_s)) << name;
            EXPECT_TRUE(has(kind.name, u"查询结果", u"应收余额"_s)) << name;
        }
        if (kind.pricedByBasis) {
            EXPECT_TRUE(has(kind.name, u"查询结果", u"成本均价"_s)) << name;
            EXPECT_TRUE(ReadsReadTemp(kind.name)) << name;
        }
        if (kind.monthColumns) {
            EXPECT_FALSE(kind.readTemp.isEmpty()) << name;
        }
        if (kind.bar == DetailBar::Chart) {
            const QStringList columns = ColumnNames(*ReadTempLayout(kind.name));
            EXPECT_TRUE(columns.contains(kind.chart == DetailChart::StoreStock ? u"storename"_s : u"yf"_s)) << name;
        }
    }
}

TEST(DetailKinds, ANameThatIsNoKindGetsNoBarNoReadTempAndNoSum)
{
    const DetailKind &none = DetailKindNamed(u"进货明细"_s);
    EXPECT_EQ(none.bar, DetailBar::None);
    EXPECT_TRUE(none.readTemp.isEmpty());
    EXPECT_FALSE(none.filledByCaller);
    EXPECT_TRUE(none.summed.isEmpty());
}

} // namespace detail_kinds_test
