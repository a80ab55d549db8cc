// Guards the layout rows shipped in data/layout: every entry names tables that
// exist, every field row names columns of those tables, the fields of the
// document entries keep the conventions the entry window relies on, and the
// document lists run with their window's filters (every query definition runs
// in query_definitions_run_test.cpp).

#include "common/split_text.h"
#include "platform/db/schema.h"
#include "server/accountset/account_set_template.h"
#include "tests/server/shipped_health.h"
#include "tests/support/test_databases.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace layout_data_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// The tables behind each entry ("主表名" and "细表名" rows).
QMap<QString, QStringList> EntryTables()
{
    // Each list keeps the rows in id order, and the other tests read position 0 as the record's
    // main table and position 1 as its line table. A '细表名' row with a smaller id than its '主表名'
    // row would swap the two.
    QMap<QString, QStringList> tables;
    for (const db::Row &row : test::ShippedHealth().query(
             "SELECT wname, etname FROM writeset WHERE setname IN ('主表名', '细表名') ORDER BY id"))
        tables[row.text(u"wname")] << row.text(u"etname");
    return tables;
}

TEST(LayoutData, EveryEntryHasItsTables)
{
    const db::SchemaDef &schema = db::AccountSetSchema();
    const QMap<QString, QStringList> tables = EntryTables();
    // The exact count notices an entry that is dropped or added even when its tables exist, so it
    // has to change together with the shipped rows.
    EXPECT_EQ(tables.size(), 74);
    for (auto it = tables.begin(); it != tables.end(); ++it)
        for (const QString &table : *it)
            EXPECT_TRUE(schema.table(table)) << it.key().toStdString() << ": " << table.toStdString();
    // The count alone would not notice one entry replaced by another, so a few names are checked
    // as well. They must match wname exactly, including the ending 录入.
    for (const char *entry :
         {"进货单录入", "零售单录入", "会计凭证录入", "零售客户录入", "商品录入", "期初借进商品录入", "工资录入"})
        EXPECT_TRUE(tables.contains(entry)) << entry;
}

TEST(LayoutData, EveryFieldRowNamesColumnsOfItsTables)
{
    const db::SchemaDef &schema = db::AccountSetSchema();
    const QMap<QString, QStringList> tables = EntryTables();
    // An unknown table counts as a missing column instead of a null dereference, so a wrong table
    // name shows up as a failed expectation naming the row, and the loop goes on.
    const auto hasColumn = [&](const QString &table, const QString &column) {
        const db::TableDef *t = schema.table(table);
        return t && t->column(column);
    };
    for (const db::Row &row : test::ShippedHealth().query(
             "SELECT wname, setname, etname, efname FROM writeset WHERE setname IN ('主表字段', '细表字段')")) {
        const QString wname = row.text(u"wname");
        const bool lines = row.text(u"setname") == u"细表字段"_s;
        const QStringList owners = tables.value(wname);
        // value() gives an empty string for an entry without rows or without a second table, so a
        // line row of such an entry is looked up under an empty table name rather than read out of
        // range.
        const QString recordTable = lines ? owners.value(1) : owners.value(0);
        const QStringList triple = SplitText(row.text(u"efname"), ",");
        const std::string what = (wname + u' ' + row.text(u"efname")).toStdString();
        const QStringList qualified = SplitText(row.text(u"efname"), ".");
        // The shape of efname decides the check. In "name,customerid,id" with etname customer,
        // name and id must be columns of customer, while customerid must be a column of the
        // entry's own table, which stores the key. A name with one dot carries its own table, and
        // a plain name belongs to the record table.
        if (triple.size() == 3) {
            EXPECT_TRUE(hasColumn(row.text(u"etname"), triple[0])) << what;
            EXPECT_TRUE(hasColumn(recordTable, triple[1])) << what;
            EXPECT_TRUE(hasColumn(row.text(u"etname"), triple[2])) << what;
        } else if (qualified.size() == 2) {
            EXPECT_TRUE(hasColumn(qualified[0], qualified[1])) << what; // a list column of a joined table
        } else if (!row.text(u"efname").isEmpty()) {                    // empty: a computed list column
            EXPECT_TRUE(hasColumn(recordTable, row.text(u"efname"))) << what;
        }
    }
}

// The filter and order that the document list window appends to each list's
// tables (the history's order comes from its "排序" row).
const QMap<QString, QString> &DocumentListTails()
{
    // The leading space is needed because the tail is put straight after the table list. The outer
    // join keeps documents whose agentid matches no employee. A join binds to the last item of a
    // comma-separated FROM list, so standard SQL expects maincheck there for the ON clause.
    static const QString employee = u" left outer join employee on (maincheck.agentid=employee.id)"_s;
    // This fragment starts with "and", so it can only follow a tail that already has its where
    // clause.
    static const QString documents =
        u" and maincheck.djtype not like '%订单%' and maincheck.djtype not like '%模板%'"_s;
    // arg() replaces %1 with the order kind; the percent signs around 模板 have no digit after them
    // and stay as LIKE wildcards. The tail compares with customer.id but does not join customer,
    // so the list's own table rows have to name that table.
    static const QString openOrders = u" where maincheck.customerid=customer.id and maincheck.ifcheck='false' "
                                      u"and maincheck.djtype='%1' and maincheck.djtype not like '%模板%' "
                                      u"order by maincheck.rq,maincheck.id"_s;
    // The keys are the rname values of the lists in readset; the test uses the same text to fetch
    // the columns and tables to which the tail is appended.
    static const QMap<QString, QString> tails{
        {u"业务草稿查询"_s,
         employee + u" where maincheck.ifcheck='false'"_s + documents +
             u" and maincheck.djtype='进货单' order by maincheck.rq,employee.name,maincheck.number"_s},
        {u"经营历程查询"_s, employee +
                                u" where maincheck.ifcheck='true' and maincheck.rq>='2006-01-01' "
                                u"and maincheck.rq<='2006-12-31'"_s +
                                documents + u" and maincheck.ifrollback='false'"_s},
        {u"业务模板"_s, u" where maincheck.djtype like '%模板%' order by maincheck.djtype"_s},
        {u"进货订单"_s, openOrders.arg(u"进货订单"_s)},
        {u"销售订单"_s, openOrders.arg(u"销售订单"_s)},
    };
    // The map is static, so separate calls return the same object. The loop below depends on this
    // when it takes begin() from one call and end() from another.
    return tails;
}

class QueryDefinitionTest : public testing::TestWithParam<db::Engine>
{};

// The five document lists: a hidden maincheck.id first (and the history's
// reversal flag second), shown columns after them, the kind's caption where
// the window looks for it; each runs with its window's filter appended.
TEST_P(QueryDefinitionTest, DocumentListsRunWithTheirWindowsFilters)
{
    KALVO_REQUIRE_ENGINE(GetParam());
    test::ScratchDatabase scratch(GetParam());
    // The connection is declared after the scratch database and is therefore destroyed before it.
    auto c = scratch.connect();
    server::FillNewAccountSet(*c);
    // Two databases take part: the layout rows are read through settings, while the SQL put
    // together from them runs on c, the account set in the engine under test.
    db::Connection &settings = test::ShippedHealth();
    // The two order lists have no entry here, so the caption check further down passes over them.
    const QMap<QString, QString> kindCaptions{
        {u"业务草稿查询"_s, u"单据名称"_s}, {u"经营历程查询"_s, u"单据名称"_s}, {u"业务模板"_s, u"模板名称"_s}};
    for (auto it = DocumentListTails().begin(); it != DocumentListTails().end(); ++it) {
        const std::string what = it.key().toStdString();
        const bool history = it.key() == u"经营历程查询"_s;
        // The length of this list decides which columns count as hidden. For the history, columns
        // 0 and 1 are hidden and column 2 is the first shown one; for the other lists the shown
        // columns start at 1.
        const QStringList hidden =
            history ? QStringList{u"maincheck.id"_s, u"maincheck.ifrollback"_s} : QStringList{u"maincheck.id"_s};
        const db::RowSet columns = settings.query("SELECT efname, cfname, ord, ifr, width FROM readset "
                                                  "WHERE rname = ? AND setname = '查询结果' ORDER BY ord, id",
                                                  {it.key()});
        // At least one shown column must follow the hidden ones. A failed ASSERT leaves the test,
        // so the lists after this one are then not checked.
        ASSERT_GT(columns.size(), hidden.size()) << what;
        QStringList select, captions;
        for (const db::Row &column : columns) {
            const bool isHidden = column.index() < hidden.size();
            // With the rows sorted by ord, this demands 0, 1, 2 and so on without gaps or repeats.
            // Values 0, 1, 1 fail at the third row, whose index is 2.
            EXPECT_EQ(column.integer(u"ord"), column.index()) << what;
            EXPECT_EQ(column.text(u"ifr"), u"true"_s) << what;
            // Comparing two truth values checks both directions: a hidden column must have no
            // caption, and a shown one must have one. The width check below works the same way
            // with -1.
            EXPECT_EQ(column.text(u"cfname").isEmpty(), isHidden) << what << " " << column.index();
            EXPECT_EQ(column.integer(u"width") == -1, isHidden) << what << " " << column.index();
            if (isHidden) {
                EXPECT_EQ(column.text(u"efname"), hidden[column.index()]) << what;
            }
            select << column.text(u"efname");
            captions << column.text(u"cfname");
        }
        if (kindCaptions.contains(it.key())) {
            EXPECT_TRUE(captions.contains(kindCaptions[it.key()])) << what;
        }
        // The rows are sorted into two lists by setname, each as etname directly followed by
        // qstring, so a separator between the two must be part of the stored text.
        QStringList from, order;
        for (const db::Row &row : settings.query("SELECT setname, etname, qstring FROM readset WHERE rname = ? "
                                                 "AND setname IN ('查询表名', '排序') ORDER BY id",
                                                 {it.key()}))
            (row.text(u"setname") == u"查询表名"_s ? from : order) << (row.text(u"etname") + row.text(u"qstring"));
        // Only the history may bring an order row. The other four tails already end in their own
        // "order by", and a second one would make the statement invalid.
        EXPECT_EQ(order.size(), history ? 1 : 0) << what;
        // All four values go in with one arg() call, so percent signs inside the inserted text are
        // not taken for placeholders. For 业务模板 the result is "select maincheck.id,... from
        // <tables> where maincheck.djtype like '%模板%' order by maincheck.djtype". The word "order
        // by" is not added here, so the history's order row must contain it.
        const QString sql = u"select %1 from %2%3 %4"_s.arg(select.join(u','), from.join(u','), *it, order.join(u' '));
        // Only the engine's acceptance of the statement is tested; the rows it returns are not
        // looked at.
        EXPECT_NO_THROW(c->query(sql)) << what << ": " << sql.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryDefinitionTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// The chooser lists: one table, a hidden key first (no caption, width -1,
// `ord` 0), shown columns from `ord` 1, every column named with its table.
TEST(LayoutData, ChooserListsFollowTheirConventions)
{
    db::Connection &settings = test::ShippedHealth();
    const QStringList modes{u"零售客户选择"_s, u"批发客户选择"_s, u"供货商选择"_s, u"商品选择"_s,
                            u"员工选择"_s,     u"分店仓库选择"_s, u"科目选择"_s,   u"应收单据选择"_s,
                            u"应付单据选择"_s, u"短信选择"_s,     u"民族选择"_s,   u"职业选择"_s};
    for (const QString &mode : modes) {
        const std::string what = mode.toStdString();
        const db::RowSet tables =
            settings.query("SELECT etname FROM readset WHERE rname = ? AND setname = '查询表名'", {mode});
        // Exactly one table row is required before first() is read, and its name becomes the
        // prefix that the columns below must carry.
        ASSERT_EQ(tables.size(), 1) << what;
        const QString table = tables.first().text(u"etname");
        const db::RowSet columns = settings.query("SELECT efname, cfname, ord, ifr, width FROM readset WHERE rname = ? "
                                                  "AND setname = '查询结果' ORDER BY ord, id",
                                                  {mode});
        ASSERT_GE(columns.size(), 2) << what;
        for (const db::Row &column : columns) {
            const qint64 ord = column.integer(u"ord");
            EXPECT_EQ(column.text(u"ifr"), u"true"_s) << what;
            // The dot is part of the prefix, so a column of a table whose name merely begins with
            // the same letters does not pass.
            EXPECT_TRUE(column.text(u"efname").startsWith(table + u'.')) << what << " " << ord;
            EXPECT_EQ(column.text(u"cfname").isEmpty(), ord == 0) << what << " " << ord;
            EXPECT_EQ(column.integer(u"width") == -1, ord == 0) << what << " " << ord;
            EXPECT_EQ(ord, column.index()) << what;
        }
        EXPECT_EQ(columns.first().text(u"efname"), table + u".id"_s) << what;
    }
    // The condition ord > 0 leaves out the hidden key. The whole list is compared in order, so an
    // added, renamed or moved column of the goods chooser fails here.
    const db::RowSet goods = settings.query(
        "SELECT cfname FROM readset WHERE rname = '商品选择' AND setname = '查询结果' AND ord > 0 ORDER BY ord");
    QStringList captions;
    for (const db::Row &row : goods)
        captions << row.text(u"cfname");
    EXPECT_EQ(captions, (QStringList{u"选否"_s, u"编号"_s, u"全名"_s})) << "the stock join fills exactly these";
}

// The lens-attribute lists keep no key: each value of the goods' column once,
// the goods without one left out.
TEST(LayoutData, LensAttributeListsShowEachValueOnce)
{
    db::Connection &settings = test::ShippedHealth();
    const QList<std::pair<QString, QString>> lists{{u"品名"_s, u"pm"_s},
                                                   {u"膜层情况"_s, u"mcqk"_s},
                                                   {u"折射率"_s, u"zsl"_s},
                                                   {u"含水量"_s, u"hsl"_s},
                                                   {u"弧度"_s, u"hd"_s}};
    for (const auto &[caption, column] : lists) {
        const QString mode = caption + u"选择"_s;
        const std::string what = mode.toStdString();
        const db::RowSet tables =
            settings.query("SELECT etname FROM readset WHERE rname = ? AND setname = '查询表名'", {mode});
        ASSERT_EQ(tables.size(), 1) << what;
        // The table text carries the filter itself: for 品名 it is "goods where pm<>''". In SQL a
        // NULL compared with '' is not true either, so goods with NULL in the column are left out
        // along with the empty ones.
        EXPECT_EQ(tables.first().text(u"etname"), u"goods where %1<>''"_s.arg(column)) << what;
        const db::RowSet columns = settings.query(
            "SELECT efname, cfname, ifr, width FROM readset WHERE rname = ? AND setname = '查询结果'", {mode});
        // There must be a single column because "distinct" applies to the whole result row; with a
        // second column the same value could appear several times.
        ASSERT_EQ(columns.size(), 1) << what;
        EXPECT_EQ(columns.first().text(u"efname"), u"distinct "_s + column) << what;
        EXPECT_EQ(columns.first().text(u"cfname"), caption) << what;
        EXPECT_EQ(columns.first().text(u"ifr"), u"true"_s) << what;
        EXPECT_EQ(columns.first().integer(u"width"), 200) << what;
    }
}

// The field rows of the document entry window.

struct FieldRow {
    // FieldRows fills these members by position, and the first twelve are all strings, so a
    // changed order here would compile and silently mix up the values. The flags stay text so that
    // a value other than "true" or "false" can still be detected.
    QString etname, efname, cfname, wkind, wobject, xzname, xzparam, def, require, readonly, site, ifw;
    qint64 ord = 0;
};

// The field rows of one part of an entry, in `ord` order.
QList<FieldRow> FieldRows(const QString &entry, const QString &part)
{
    // The entry is the full window name with 录入. An unknown entry or part gives an empty list
    // rather than an error, so callers have to check that they found something.
    QList<FieldRow> rows;
    for (const db::Row &row : test::ShippedHealth().query(
             "SELECT * FROM writeset WHERE wname = ? AND setname = ? ORDER BY ord", {entry, part}))
        rows.append({row.text(u"etname"), row.text(u"efname"), row.text(u"cfname"), row.text(u"wkind"),
                     row.text(u"wobject"), row.text(u"xzname"), row.text(u"xzparam"), row.text(u"def"),
                     row.text(u"require"), row.text(u"readonly"), row.text(u"site"), row.text(u"ifw"),
                     row.integer(u"ord")});
    return rows;
}

QList<FieldRow> HeaderRows(const QString &entry)
{
    return FieldRows(entry, u"主表字段"_s);
}
QList<FieldRow> LineRows(const QString &entry)
{
    return FieldRows(entry, u"细表字段"_s);
}

QList<FieldRow> ShownRows(const QList<FieldRow> &rows)
{
    // Only the exact text "true" counts as shown. The rows keep their ord order, which the caption
    // and last-row checks rely on.
    QList<FieldRow> shown;
    for (const FieldRow &row : rows)
        if (row.ifw == u"true"_s)
            shown << row;
    return shown;
}

// The result points into the caller's list, so that list must be a named variable that outlives
// the pointer; a temporary would leave it dangling. The whole efname is compared, triples
// included, and a missing row gives null, which callers must test before they read it.
const FieldRow *FindRow(const QList<FieldRow> &rows, const QString &efname)
{
    for (const FieldRow &row : rows)
        if (row.efname == efname)
            return &row;
    return nullptr;
}

QStringList Captions(const QList<FieldRow> &rows)
{
    QStringList captions;
    for (const FieldRow &row : rows)
        captions << row.cfname;
    return captions;
}

// The entry names of the documents, orders and vouchers: the entries written to maincheck.
QStringList DocumentEntries()
{
    // QMap iterates by sorted key, so the names come out sorted. LineColumnsFollowTheirKind
    // compares them with a sorted list of its own and needs this order.
    QStringList entries;
    const QMap<QString, QStringList> tables = EntryTables();
    for (auto it = tables.begin(); it != tables.end(); ++it)
        if (it->value(0) == u"maincheck"_s)
            entries << it.key();
    return entries;
}

// A chooser that a field may name: a record chooser list, the date picker, a category tree.
bool IsChooserMode(const QString &xzname)
{
    // The query runs once, at the first call, and its result is kept for the rest of the run.
    // Names containing 类别 are accepted below by their text alone, without a lookup in readset. An
    // empty name is refused.
    static const QStringList lists = [] {
        QStringList modes;
        for (const db::Row &row : test::ShippedHealth().query(
                 "SELECT DISTINCT rname FROM readset WHERE setname = '查询表名' AND rname LIKE '%选择'"))
            modes << row.text(u"rname");
        return modes;
    }();
    return lists.contains(xzname) || xzname == u"日期选择"_s || xzname.contains(u"类别"_s);
}

TEST(EntryFieldRows, EveryDocumentEntryHasTheCommonHeader)
{
    const QStringList entries = DocumentEntries();
    // The fixed count also keeps the loop from passing with nothing to check, should the entries
    // no longer be found by their main table.
    ASSERT_EQ(entries.size(), 42);
    for (const QString &entry : entries) {
        const std::string what = entry.toStdString();
        const QList<FieldRow> header = HeaderRows(entry);
        const FieldRow *number = FindRow(header, u"number"_s);
        // The ASSERT stops the test before the null pointer would be read in the following lines;
        // the other header fields are guarded in the same way.
        ASSERT_TRUE(number) << what;
        EXPECT_EQ(number->ord, 1) << what;
        EXPECT_EQ(number->def, u"自动编号"_s) << what;
        EXPECT_EQ(number->require, u"true"_s) << what;
        const FieldRow *date = FindRow(header, u"rq"_s);
        ASSERT_TRUE(date) << what;
        EXPECT_EQ(date->xzname, u"日期选择"_s) << what;
        EXPECT_EQ(date->def, u"当前日期"_s) << what;
        EXPECT_EQ(date->require, u"true"_s) << what;
        const FieldRow *agent = FindRow(header, u"name,agentid,id"_s);
        ASSERT_TRUE(agent) << what;
        EXPECT_EQ(agent->xzname, u"员工选择"_s) << what;
        EXPECT_EQ(agent->site, u"上"_s) << what;
        const FieldRow *summary = FindRow(header, u"zy"_s);
        ASSERT_TRUE(summary) << what;
        EXPECT_EQ(summary->site, u"上"_s) << what;
        const FieldRow *description = FindRow(header, u"description"_s);
        ASSERT_TRUE(description) << what;
        EXPECT_EQ(description->wobject, u"dbmemo"_s) << what;
        EXPECT_EQ(description->site, u"下"_s) << what;
        for (const FieldRow &row : header)
            EXPECT_TRUE(row.site == u"上"_s || row.site == u"下"_s) << what << " " << row.ord;
    }
}

// Shown rows are numbered 1..n in their order (a control and a grid column find
// their row by it); lookups are triples with their table; every chooser exists;
// the flags that the window compares are "true" or "false"; efname names a row
// within its part, as the delivery of shipped rows keys it.
TEST(EntryFieldRows, FieldRowsAreWellFormed)
{
    const db::SchemaDef &schema = db::AccountSetSchema();
    for (const QString &entry : DocumentEntries())
        for (const QString &part : {u"主表字段"_s, u"细表字段"_s}) {
            const std::string what = (entry + u' ' + part).toStdString();
            const QList<FieldRow> rows = FieldRows(entry, part);
            ASSERT_FALSE(rows.isEmpty()) << what;
            const qsizetype shown = ShownRows(rows).size();
            QSet<QString> names;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const FieldRow &row = rows[i];
                const std::string field = what + " " + row.efname.toStdString();
                EXPECT_EQ(row.ord, i + 1) << field;
                // Since the rows are numbered from 1 without gaps, this gives the shown ones the
                // numbers 1 to shown. With five rows and three shown, a hidden row at index 1
                // fails because 1 is less than 3.
                EXPECT_TRUE(row.ifw == u"true"_s || i >= shown) << field << ": hidden rows come last";
                EXPECT_FALSE(names.contains(row.efname)) << field;
                names << row.efname;
                const bool lookup = SplitText(row.efname, u","_s).size() == 3;
                // This holds both ways: a triple must name an existing table in etname, and a
                // plain field must not name one.
                EXPECT_EQ(lookup, schema.table(row.etname) != nullptr) << field;
                if (lookup) {
                    EXPECT_EQ(row.wkind, u"选择"_s) << field;
                    EXPECT_EQ(row.wobject, u"edit"_s) << field;
                } else if (row.wkind == u"选择"_s) {
                    // Among fields that are not lookups, only a date may be of the kind 选择.
                    EXPECT_EQ(row.xzname, u"日期选择"_s) << field;
                }
                // A chooser that is named must exist, even on a read-only field. A 选择 field that
                // can be edited must name one, while a read-only one may leave it empty.
                if (!row.xzname.isEmpty() || (row.wkind == u"选择"_s && row.readonly != u"true"_s)) {
                    EXPECT_TRUE(IsChooserMode(row.xzname)) << field;
                }
                for (const QString &flag : {row.ifw, row.require, row.readonly})
                    EXPECT_TRUE(flag == u"true"_s || flag == u"false"_s) << field;
            }
        }
}

// The partner field: its chooser and filter by kind, and whether it is required.
TEST(EntryFieldRows, PartnersUseTheirChoosers)
{
    const QStringList withoutPartner{
        u"同价调拨单"_s,     u"变价调拨单"_s,     u"报损单"_s,         u"报溢单"_s,
        u"商品调价单"_s,     u"拆装/生产单"_s,    u"现金费用单"_s,     u"提现/存现/转帐单"_s,
        u"固定资产折旧单"_s, u"待摊费用发生单"_s, u"待摊费用摊销单"_s, u"资金减少单"_s,
        u"资金增加单"_s,     u"收入转期初单"_s,   u"费用转期初单"_s,   u"会计凭证"_s};
    const QStringList required{u"收款单"_s, u"付款单"_s, u"进货订单"_s, u"销售订单"_s, u"零售订单"_s};
    for (const QString &entry : DocumentEntries()) {
        // The entry name without its last two characters is the document kind: 进货单录入 becomes 进货单.
        const QString kind = entry.chopped(2);
        const std::string what = entry.toStdString();
        const QList<FieldRow> header = HeaderRows(entry);
        const FieldRow *partner = FindRow(header, u"name,customerid,id"_s);
        // Both directions are checked: a listed kind must lack the partner field and the others
        // must have it. After this line a null partner therefore only means a listed kind, which
        // is skipped.
        ASSERT_EQ(partner != nullptr, !withoutPartner.contains(kind)) << what;
        if (!partner)
            continue;
        // The defaults are the wholesale chooser without a filter, which is what 借出单 keeps. The
        // prefixes send 进货订单 and 借进还出单 to the supplier chooser, while 销售订单 keeps the default
        // chooser and gains a filter. The comma operator puts both assignments under one
        // condition.
        QString chooser = u"批发客户选择"_s, filter;
        if (kind == u"零售单"_s || kind == u"零售订单"_s)
            chooser = u"零售客户选择"_s, filter = u"class like '%零售客户%'"_s;
        else if (kind.startsWith(u"进货"_s) || kind.startsWith(u"借进"_s))
            chooser = u"供货商选择"_s, filter = u"class like '%供货商%'"_s;
        else if (kind == u"批发单"_s || kind == u"销售订单"_s)
            filter = u"class like '%批发客户%'"_s;
        EXPECT_EQ(partner->etname, u"customer"_s) << what;
        EXPECT_EQ(partner->xzname, chooser) << what;
        EXPECT_EQ(partner->xzparam, filter) << what;
        EXPECT_EQ(partner->require, required.contains(kind) ? u"true"_s : u"false"_s) << what;
        EXPECT_TRUE(partner->def.isEmpty()) << what;
        const FieldRow *number = FindRow(header, u"number,customerid,id"_s);
        // The customer number field belongs to the two retail kinds and must be missing elsewhere,
        // so this also fails when another entry gains one.
        EXPECT_EQ(number != nullptr, chooser == u"零售客户选择"_s) << what;
        if (number) {
            EXPECT_EQ(number->cfname, u"客户编号"_s) << what; // the typed-number lookup finds the field by it
            EXPECT_EQ(number->xzname, chooser) << what;
            EXPECT_EQ(number->xzparam, filter) << what;
            EXPECT_TRUE(number->def.isEmpty()) << what;
        }
    }
}

// The shown line columns of every entry, in grid order; a column's role comes
// from its caption, so each caption names one field everywhere.
TEST(EntryFieldRows, LineColumnsFollowTheirKind)
{
    const QStringList goods{u"商品编号"_s, u"商品全名"_s, u"单位"_s};
    const QStringList priced = goods + QStringList{u"数量"_s, u"价格"_s, u"金额"_s};
    const QStringList discounted = goods + QStringList{u"数量"_s, u"价格"_s, u"折扣"_s, u"金额"_s};
    const QStringList retail = discounted + QStringList{u"积分"_s};
    const QStringList delivered{u"本次数量"_s, u"累计数量"_s};
    const QStringList subjects{u"科目编号"_s, u"科目全名"_s, u"金额"_s};
    const QString cash = u"(name='现金' or class like '%银行存款合计%')"_s;
    const QString expenses = u"class like '%费用合计%'"_s;
    const QString income = u"class like '%其它收入合计%'"_s;
    const QString assets = u"class like '%固定资产合计%'"_s;
    struct Family {
        QStringList kinds;
        QStringList columns;
        // It stays empty where a family gives none. For 会计凭证 this means that its subject columns
        // must carry no filter at all.
        QString subjectFilter; // of the subject columns
    };
    const QList<Family> families{
        {{u"进货单"_s, u"进货退货单"_s, u"借进转进货单"_s, u"变价调拨单"_s, u"报损单"_s, u"赠送单"_s, u"报溢单"_s,
          u"获赠单"_s, u"商品调价单"_s},
         priced},
        {{u"批发单"_s, u"销售退货单"_s, u"借转销售单"_s}, discounted},
        {{u"零售单"_s}, retail},
        {{u"同价调拨单"_s, u"借出单"_s, u"借出还回单"_s, u"借进单"_s, u"借进还出单"_s}, goods + QStringList{u"数量"_s}},
        {{u"拆装/生产单"_s}, goods + QStringList{u"数量"_s, u"成本单价"_s, u"成本金额"_s}},
        {{u"进货订单"_s}, priced + delivered},
        {{u"销售订单"_s}, discounted + delivered},
        {{u"零售订单"_s}, retail + delivered},
        {{u"收款单"_s, u"付款单"_s, u"提现/存现/转帐单"_s, u"待摊费用发生单"_s}, subjects, cash},
        {{u"现金费用单"_s, u"一般费用单"_s, u"资金减少单"_s, u"待摊费用摊销单"_s, u"费用转期初单"_s, u"应收款减少单"_s,
          u"应付款增加单"_s},
         subjects,
         expenses},
        {{u"其它收入单"_s, u"资金增加单"_s, u"收入转期初单"_s, u"应收款增加单"_s, u"应付款减少单"_s}, subjects, income},
        {{u"固定资产购置单"_s, u"固定资产变卖单"_s, u"固定资产折旧单"_s}, subjects, assets},
        {{u"会计凭证"_s}, {u"科目编号"_s, u"科目全名"_s, u"借方"_s, u"贷方"_s}},
    };
    // Captions may share a field: 价格 and 成本单价 are both price, 金额 and 成本金额 both je. The quantity is
    // the line's own number, while 商品编号 reaches the number of the goods through a triple. A
    // caption missing here gives an empty name, so a row with a field name then fails.
    const QMap<QString, QString> fieldOfCaption{{u"商品编号"_s, u"number,goodsid,id"_s},
                                                {u"商品全名"_s, u"name,goodsid,id"_s},
                                                {u"单位"_s, u"unit,goodsid,id"_s},
                                                {u"科目编号"_s, u"number,subjectid,id"_s},
                                                {u"科目全名"_s, u"name,subjectid,id"_s},
                                                {u"数量"_s, u"number"_s},
                                                {u"价格"_s, u"price"_s},
                                                {u"成本单价"_s, u"price"_s},
                                                {u"金额"_s, u"je"_s},
                                                {u"成本金额"_s, u"je"_s},
                                                {u"折扣"_s, u"zk"_s},
                                                {u"积分"_s, u"jf"_s},
                                                {u"借方"_s, u"debit"_s},
                                                {u"贷方"_s, u"lender"_s},
                                                {u"本次数量"_s, u"sfnumber"_s},
                                                {u"累计数量"_s, u"sfnumberhj"_s},
                                                {u"折后单价"_s, u"zkprice"_s},
                                                {u"税率"_s, u"taxrate"_s},
                                                {u"税额"_s, u"tax"_s},
                                                {u"不含税单价"_s, u"untaxprice"_s},
                                                {u"不含税金额"_s, u"untaxje"_s}};
    QStringList covered;
    for (const Family &family : families)
        for (const QString &kind : family.kinds) {
            // The kinds are collected without regard to their family, so the comparison at the end
            // can show whether the families together cover the entries exactly.
            covered << kind + u"录入"_s;
            const std::string what = kind.toStdString();
            const QList<FieldRow> lines = LineRows(kind + u"录入"_s);
            const QList<FieldRow> shown = ShownRows(lines);
            EXPECT_EQ(Captions(shown), family.columns) << what;
            // The hidden rows are checked here too, which is why the map above also holds captions
            // such as 税率 that no family lists.
            for (const FieldRow &row : lines)
                EXPECT_EQ(row.efname, fieldOfCaption.value(row.cfname)) << what << " " << row.cfname.toStdString();
            for (const FieldRow &row : shown) {
                if (row.etname == u"subject"_s) {
                    EXPECT_EQ(row.xzparam, family.subjectFilter) << what;
                }
            }
            // Cutting off the first shown.size() captions leaves the hidden ones only because
            // hidden rows come last, as FieldRowsAreWellFormed demands.
            const QStringList hidden = Captions(lines).mid(shown.size());
            // The hidden columns follow from the shown ones. 批发单 shows a discount and goods, so it
            // expects 折后单价 and then the four tax columns; 进货单 expects only the four; 收款单 shows
            // neither and must have no hidden rows.
            QStringList expectedHidden;
            if (family.columns.contains(u"折扣"_s))
                expectedHidden << u"折后单价"_s;
            if (family.columns.contains(u"商品全名"_s))
                expectedHidden << u"税率"_s << u"税额"_s << u"不含税单价"_s << u"不含税金额"_s;
            EXPECT_EQ(hidden, expectedHidden) << what;
        }
    // After sorting, both lists have the same order. A document entry missing from the families, a
    // kind listed twice or one that does not exist makes them differ.
    covered.sort();
    EXPECT_EQ(covered, DocumentEntries());
}

// The raw-material grid of an assembly leaves out the price and money rows,
// which the window expects as the last two shown line rows.
TEST(EntryFieldRows, AssemblyPriceAndMoneyAreTheLastShownLineRows)
{
    const QList<FieldRow> shown = ShownRows(LineRows(u"拆装/生产单录入"_s));
    // The size is asserted first because the next line indexes from the end. For the six shown
    // columns of this entry, price is expected at index 4 and je at index 5.
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[shown.size() - 2].efname, u"price"_s);
    EXPECT_EQ(shown.last().efname, u"je"_s);
}

} // namespace layout_data_test
