// The report condition builder on a table of cases, without a server.

#include "client/query/query_lookups.h"
#include "client/query/reports/report_conditions.h"
#include "tests/client/query/condition_rows.h"

#include <QMap>
#include <gtest/gtest.h>

namespace report_conditions_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Ends in a line break because the condition pieces follow on lines of their own; the expected
// text below is this head plus its pieces, each closed by a break.
const QString kReportHead = u"select goods.id from maincheck,detailcheck,goods,store\n"_s;

// A report's condition row: an edit names the store table, other controls none.
ReadsetRow ConditionRow(int ord, const QString &wobject, const QString &cfname, const QString &efname,
                        const QString &content = {}, const QString &qstring = {})
{
    // The column does two jobs. An edit keeps a table name in it, which stays as it is, while a
    // box keeps its remembered state there, so it starts as "false" and becomes "true" after a run
    // with the box ticked.
    const QString etname = wobject == u"edit"_s ? u"store"_s : u"false"_s;
    return kalvo::test::ConditionControl(ord, wobject, cfname, efname, {content, etname, qstring});
}

// The kind is both the caption and the content. The content is what the condition compares with,
// so ticking 零售单 adds maincheck.djtype='零售单'.
ReadsetRow CheckBoxRow(int ord, const QString &kind)
{
    return ConditionRow(ord, u"checkbox"_s, kind, u"maincheck.djtype"_s, kind);
}

// A row with a qstring contributes that text as it stands, whatever its control holds.
const ReadsetRow kFragment =
    ConditionRow(1, u"edit"_s, {}, {}, {}, u"where maincheck.id=detailcheck.checkid and maincheck.ifcheck='true'"_s);
const ReadsetRow kStore = ConditionRow(2, u"edit"_s, u"分店仓库"_s, u"store.name"_s);
// The middle of the three names is the column the condition tests: S1 is looked up, gives 7, and
// the text becomes maincheck.chstoreid=7.
const ReadsetRow kStoreId = ConditionRow(3, u"edit"_s, u"仓库编号"_s, u"number,maincheck.chstoreid,id"_s);
const ReadsetRow kFromRow = ConditionRow(4, u"edit"_s, u"起始日期"_s, u"maincheck.rq"_s);
const ReadsetRow kRetailBox = CheckBoxRow(5, u"零售单"_s);
const ReadsetRow kWholesaleBox = CheckBoxRow(6, u"批发单"_s);

// Knows the key S1 alone and ignores the other arguments, so the cases can reach both a look-up
// that finds its row and one that does not.
class FakeReportLookups : public QueryLookups
{
public:
    std::optional<QVariant> lookUp(const QString &, const QString &, const QString &key, const QString &) override
    {
        if (key == u"S1"_s)
            return QVariant(qint64(7));
        // No row must not drop the condition, which would widen the result; the builder then
        // writes 1=0, which selects nothing.
        return std::nullopt;
    }
    OperatorLimits operatorLimits(const QString &) override { return {}; }
};

// The values are keyed by the row's ord. A tag missing from them means the window has no such
// control, which differs from a control holding an empty text.
struct ConditionCase {
    const char *name;
    QList<ReadsetRow> rows;
    QMap<int, QString> values;
    const char16_t *conditions; // what follows kReportHead, pieces joined by "|" for line breaks
    bool boxHandling = true;
};

TEST(ReportConditionsTest, EachRowAddsItsPieceInStoredOrder)
{
    // The box bracket opens with a comparison to 'truth', a kind no document here has, so it stays
    // valid SQL and selects nothing while no box is ticked. Ticked kinds are put in right after
    // it: 零售单 goes in first, 批发单 then pushes it back, hence the reversed order.
    const QList<ConditionCase> cases{
        {"no box ticked: the bracket alone",
         {kFragment, kRetailBox, kWholesaleBox},
         {{5, u"false"_s}, {6, u"false"_s}},
         u" where maincheck.id=detailcheck.checkid and maincheck.ifcheck='true'| and (maincheck.djtype='truth')"},
        {"two ticked: the one visited last first",
         {kFragment, kRetailBox, kWholesaleBox},
         {{5, u"true"_s}, {6, u"true"_s}},
         u" where maincheck.id=detailcheck.checkid and maincheck.ifcheck='true'| and (maincheck.djtype='truth' or "
         u"maincheck.djtype='批发单' or maincheck.djtype='零售单')"},
        {"a quote doubled", {kStore}, {{2, u"O'Neil"_s}}, u" where store.name like '%O''Neil%'"},
        {"an empty control adds nothing",
         {kStore, kFromRow},
         {{2, QString()}, {4, u"2024-03-01"_s}},
         u" where maincheck.rq>='2024-03-01'"},
        {"a fragment despite text",
         {kFragment},
         {{1, u"x"_s}},
         u" where maincheck.id=detailcheck.checkid and maincheck.ifcheck='true'"},
        {"a look-up found", {kStoreId}, {{3, u"S1"_s}}, u" where maincheck.chstoreid=7"},
        {"a look-up without a row", {kStoreId}, {{3, u"S9"_s}}, u" where 1=0"},
        {"a box without box handling is an edit",
         {kRetailBox},
         {{5, u"true"_s}},
         u" where maincheck.djtype like '%true%'",
         false},
        {"a row without a control", {kStore}, {}, u""},
    };
    for (const ConditionCase &c : cases) {
        ReportConditionInput input;
        input.text = kReportHead;
        input.conditions = c.rows;
        input.conditionValue = [&c](int tag) -> std::optional<QString> {
            return c.values.contains(tag) ? std::optional<QString>(c.values[tag]) : std::nullopt;
        };
        input.boxHandling = c.boxHandling;
        FakeReportLookups lookups;
        const ReportConditionText built = BuildReportConditions(input, lookups);
        QString expected = kReportHead;
        // Skipping empty parts makes an empty expectation mean the head alone, without a stray
        // line break.
        for (const QString &piece : QString::fromUtf16(c.conditions).split(u'|', Qt::SkipEmptyParts))
            expected += piece + u'\n';
        EXPECT_EQ(built.text, expected) << c.name;
        EXPECT_FALSE(built.refusal) << c.name;
    }
}

TEST(ReportConditionsTest, RemembersTextsAndBoxStates)
{
    ReadsetRow store = kStore;
    // A remembered text that the emptied control must overwrite: clearing a condition is a change
    // too, though it adds nothing to the SQL.
    store.content = u"old"_s;
    ReportConditionInput input;
    input.text = kReportHead;
    input.conditions = {store, kRetailBox, kStoreId};
    const QMap<int, QString> values{{2, QString()}, {5, u"true"_s}, {3, u"S1"_s}};
    input.conditionValue = [&values](int tag) { return std::optional<QString>(values[tag]); };
    input.boxHandling = true;
    FakeReportLookups lookups;
    const ReportConditionText built = BuildReportConditions(input, lookups);
    // The changes follow the order of the rows (2, 5, 3), not of the tags. A box changes its state
    // and keeps its content; a look-up remembers the typed S1, not the 7 found for it.
    EXPECT_EQ(built.changes, (QList<ConditionChange>{
                                 {2, QString(), u"store"_s}, {5, u"零售单"_s, u"true"_s}, {3, u"S1"_s, u"store"_s}}));
}

TEST(ReportConditionsTest, ANoRealDateStopsWithItsRowFocused)
{
    ReportConditionInput input;
    input.text = kReportHead;
    input.conditions = {kStore, kFromRow};
    // Only the date row gets a malformed value; the store row before it is good, so the builder
    // has already handled one row when it stops.
    input.conditionValue = [](int tag) { return std::optional<QString>(tag == 4 ? u"2024-3-5"_s : u"甲店"_s); };
    FakeReportLookups lookups;
    const ReportConditionText built = BuildReportConditions(input, lookups);
    ASSERT_TRUE(built.refusal);
    EXPECT_EQ(built.refusal->message, u"日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。"_s);
    EXPECT_EQ(built.refusal->focusTag, 4);
    // A refusal leaves no partial statement to send, but the change of the store row, visited
    // before the bad date, is still reported.
    EXPECT_TRUE(built.text.isEmpty());
    EXPECT_EQ(built.changes.size(), 1);
}

} // namespace report_conditions_test
