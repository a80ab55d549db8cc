// Guards the shipped entry layouts of the master records: each kind reads and
// writes one plain table; its field rows start with the hidden id that the
// lists select first, name columns of the tables, open known choosers, carry
// the captions and flags that the editor, the lists and posting rely on; and
// every kind's list query runs on an empty account set.

#include "common/split_text.h"
#include "platform/db/schema.h"
#include "server/accountset/account_set_template.h"
#include "tests/server/shipped_health.h"
#include "tests/support/test_databases.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace master_record_rows_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Reads the `writeset` rows of the master entries from the shipped database and checks them
// against the table schema, fixed chooser lists and expected captions. MasterKinds drives the
// tests, so an entry added there is picked up by the loops without further work, while EntryFields
// turns its rows into EntryField values sorted by `ord`. Most tests only inspect those rows; the
// parameterised one builds a select with left joins from them and runs it on a freshly filled
// account set. The shipped data is only read, so the tests do not depend on their order.
struct MasterKind {
    QString entry;
    QString table;
};

// Several entries share a table, as four do with `customer`, so a rule about one window goes by
// entry and a rule about columns goes by table. The list is static, which also lets IsGoods take
// begin() and end() from two separate calls.
const QList<MasterKind> &MasterKinds()
{
    static const QList<MasterKind> kinds{
        {u"零售客户录入"_s, u"customer"_s},   {u"批发客户录入"_s, u"customer"_s}, {u"日常往来录入"_s, u"customer"_s},
        {u"供货商录入"_s, u"customer"_s},     {u"商品录入"_s, u"goods"_s},        {u"其它商品录入"_s, u"goods"_s},
        {u"设备录入"_s, u"goods"_s},          {u"镜架录入"_s, u"goods"_s},        {u"镜片录入"_s, u"goods"_s},
        {u"隐形眼镜录入"_s, u"goods"_s},      {u"服务项目录入"_s, u"goods"_s},    {u"分店仓库录入"_s, u"store"_s},
        {u"员工录入"_s, u"employee"_s},       {u"科目录入"_s, u"subject"_s},      {u"银行帐户录入"_s, u"subject"_s},
        {u"费用类型录入"_s, u"subject"_s},    {u"其它收入录入"_s, u"subject"_s},  {u"固定资产录入"_s, u"subject"_s},
        {u"客户病历录入"_s, u"customerbl"_s}, {u"工资录入"_s, u"pay"_s},          {u"民族录入"_s, u"systemparam"_s},
        {u"职业录入"_s, u"systemparam"_s}};
    return kinds;
}

// These are the same four entries that MasterKinds maps to `customer`. They are named one by one
// here, so another entry on that table must be added by hand or the partner checks pass it by.
bool IsPartner(const QString &entry)
{
    return entry == u"零售客户录入"_s || entry == u"批发客户录入"_s || entry == u"供货商录入"_s ||
           entry == u"日常往来录入"_s;
}

// Derived from the table, so a new entry on `goods` counts at once, with the numbering and caption
// rules that follow from it. 服务项目录入 is included.
bool IsGoods(const QString &entry)
{
    return std::any_of(MasterKinds().begin(), MasterKinds().end(),
                       [&](const MasterKind &kind) { return kind.entry == entry && kind.table == u"goods"_s; });
}

// The kinds whose numbers the server allocates.
bool IsNumbered(const QString &entry)
{
    // Seven goods entries and three partner entries qualify. 日常往来录入 is a partner without automatic
    // numbering, and the caption test requires that its number row does not carry that default.
    return IsGoods(entry) || (IsPartner(entry) && entry != u"日常往来录入"_s);
}

// The choosers a master field may open.
const QStringList &CategoryKinds()
{
    // These are accepted by name alone; unlike the record choosers below, they are not looked up
    // in `readset`.
    static const QStringList kinds{u"零售客户类别"_s, u"批发客户类别"_s, u"供货商类别"_s,  u"商品类别"_s,
                                   u"科目类别"_s,     u"员工类别"_s,     u"分店仓库类别"_s};
    return kinds;
}

// Choosers that pick a row of a table. Each one a field uses must also be listed in `readset`, and
// only these may stand behind a three-part reference.
const QStringList &RecordChooserModes()
{
    static const QStringList modes{u"零售客户选择"_s, u"批发客户选择"_s, u"供货商选择"_s,   u"商品选择"_s,
                                   u"分店仓库选择"_s, u"员工选择"_s,     u"科目选择"_s,     u"民族选择"_s,
                                   u"职业选择"_s,     u"品名选择"_s,     u"膜层情况选择"_s, u"折射率选择"_s,
                                   u"含水量选择"_s,   u"弧度选择"_s};
    return modes;
}

// One `writeset` row. The flags stay as text instead of bool so that a test can tell a written
// "false" from an empty or misspelt value.
struct EntryField {
    qint64 ord = 0;
    qint64 width = 0;
    QString etname, efname, cfname, wkind, wobject, xzname, slist, def;
    QHash<QString, QString> flags;

    // Only the exact text "true" counts; a name that was not loaded gives an empty string and so
    // reads as false.
    bool flag(const QString &name) const { return flags.value(name) == u"true"_s; }
    bool shown() const { return flag(u"ifw"_s); }
    // "name,employeeid,id" splits into the display column in `etname`, the key column in the
    // entry's own table and the column of `etname` that the key matches. Without a comma the list
    // is empty, which callers use as the sign of a one-column field.
    QStringList triple() const { return efname.contains(u',') ? SplitText(efname, u","_s) : QStringList{}; }
};

// Sorting by `id` after `ord` keeps the order fixed even when two rows share an `ord`. An unknown
// entry gives an empty list, over which a plain loop would pass unnoticed; the test of the id row
// guards against that by demanding at least two rows.
QList<EntryField> EntryFields(const QString &entry)
{
    QList<EntryField> fields;
    for (const db::Row &row : test::ShippedHealth().query(
             "SELECT * FROM writeset WHERE wname = ? AND setname = '主表字段' ORDER BY ord, id", {entry})) {
        // The values go to the members in the order of their declaration. Most are QString, so
        // reordering the members would still compile and put texts into the wrong fields.
        EntryField field{row.integer(u"ord"),
                         row.integer(u"width"),
                         row.text(u"etname"),
                         row.text(u"efname"),
                         row.text(u"cfname"),
                         row.text(u"wkind"),
                         row.text(u"wobject"),
                         row.text(u"xzname"),
                         row.text(u"slist"),
                         row.text(u"def"),
                         {}};
        for (const QString &name : {u"ifw"_s, u"require"_s, u"readonly"_s, u"ifkey"_s, u"ifonly"_s, u"beg"_s})
            field.flags.insert(name, row.text(name));
        fields << field;
    }
    return fields;
}

// Returns the first match as a pointer into the caller's list, so that list must stay alive and
// unchanged while the pointer is used. The whole `efname` is compared: a reference such as
// "name,employeeid,id" is not found under "name".
const EntryField *FindField(const QList<EntryField> &fields, const QString &efname)
{
    for (const EntryField &field : fields)
        if (field.efname.compare(efname, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

// A null table definition gives false, so a wrong table name shows up as a failed expectation and
// not as a crash.
bool HasColumn(const QString &table, const QString &column)
{
    const db::TableDef *def = db::AccountSetSchema().table(table);
    return def && def->column(column);
}

TEST(MasterRecordRows, EachKindReadsAndWritesOnePlainTable)
{
    for (const MasterKind &kind : MasterKinds()) {
        const db::RowSet tables = test::ShippedHealth().query(
            "SELECT etname FROM writeset WHERE wname = ? AND setname = '主表名'", {kind.entry});
        // Must stop the test here, because first() on the next line needs a row.
        ASSERT_EQ(tables.size(), 1) << kind.entry.toStdString();
        EXPECT_EQ(tables.first().text(u"etname"), kind.table) << kind.entry.toStdString();
    }
}

// The lists put field 0 into the hidden id column and field k into column k + 1;
// the editor finds a control's row by `ord`, and Enter saves on the row of `ord` 1.
TEST(MasterRecordRows, TheIdComesFirstThenEveryFieldWithItsOwnOrd)
{
    for (const MasterKind &kind : MasterKinds()) {
        const std::string what = kind.entry.toStdString();
        const QList<EntryField> fields = EntryFields(kind.entry);
        // Both first() and fields[1] are read below.
        ASSERT_GE(fields.size(), 2) << what;
        const EntryField &id = fields.first();
        EXPECT_EQ(id.ord, 0) << what;
        EXPECT_EQ(id.efname, u"id"_s) << what;
        EXPECT_TRUE(id.cfname.isEmpty()) << what;
        EXPECT_TRUE(id.shown()) << what << ": the lists select shown rows only";
        // The id row is marked shown yet has width -1 and no caption; rows with a positive `ord`
        // need a width above 0 and a caption.
        EXPECT_EQ(id.width, -1) << what;
        QSet<qint64> ords;
        QSet<QString> columns;
        int focused = 0;
        for (const EntryField &field : fields) {
            const std::string row = what + " " + field.efname.toStdString();
            EXPECT_FALSE(ords.contains(field.ord)) << row;
            // Lower-cased because FindField ignores case: "Name" and "name" would be the same
            // field to it.
            EXPECT_FALSE(columns.contains(field.efname.toLower())) << row;
            ords << field.ord;
            columns << field.efname.toLower();
            EXPECT_EQ(field.cfname.isEmpty(), field.ord == 0) << row;
            if (field.ord > 0) {
                EXPECT_GT(field.width, 0) << row;
            }
            // The flag adds 0 or 1, so the total counts the rows marked `beg`. There must be
            // exactly one, and the next check demands that it is a shown row.
            focused += field.flag(u"beg"_s);
            EXPECT_TRUE(!field.flag(u"beg"_s) || field.shown()) << row;
            for (auto it = field.flags.begin(); it != field.flags.end(); ++it)
                EXPECT_TRUE(*it == u"true"_s || *it == u"false"_s) << row << " " << it.key().toStdString();
        }
        EXPECT_EQ(focused, 1) << what;
        // With rows sorted and `ord` unique, this excludes a gap right after the id. Later gaps
        // are allowed: 0, 1, 3 passes.
        EXPECT_EQ(fields[1].ord, 1) << what;
        EXPECT_TRUE(fields[1].shown()) << what;
    }
}

// A field is a column of the kind's table or a "display,key,id" reference into
// `etname`; a chosen field opens a known chooser and a chosen one-column field
// copies a column of the chosen row (`etname`); a drop-down list has its items.
TEST(MasterRecordRows, FieldsNameColumnsAndKnownChoosers)
{
    const QSet<QString> listed = [] {
        QSet<QString> modes;
        for (const db::Row &row : test::ShippedHealth().query("SELECT rname FROM readset WHERE setname = '查询表名'"))
            modes << row.text(u"rname");
        return modes;
    }();
    for (const MasterKind &kind : MasterKinds())
        for (const EntryField &field : EntryFields(kind.entry)) {
            const std::string what = (kind.entry + u' ' + field.efname).toStdString();
            const QStringList triple = field.triple();
            if (triple.isEmpty()) {
                EXPECT_TRUE(HasColumn(kind.table, field.efname)) << what;
            } else {
                // Guards the three index accesses below. For "name,employeeid,id" in 工资录入, `name`
                // and `id` are looked up in `etname` and `employeeid` in `pay`.
                ASSERT_EQ(triple.size(), 3) << what;
                EXPECT_TRUE(HasColumn(field.etname, triple[0])) << what;
                EXPECT_TRUE(HasColumn(kind.table, triple[1])) << what;
                EXPECT_TRUE(HasColumn(field.etname, triple[2])) << what;
            }
            const bool date = field.xzname == u"日期选择"_s, category = CategoryKinds().contains(field.xzname);
            const bool record = RecordChooserModes().contains(field.xzname);
            EXPECT_TRUE(field.xzname.isEmpty() || date || category || record) << what;
            // Holds in both directions: a field of kind 选择 without a chooser fails, and so does a
            // chooser on a field of another kind.
            EXPECT_EQ(field.wkind == u"选择"_s, !field.xzname.isEmpty()) << what;
            if (record) {
                EXPECT_TRUE(listed.contains(field.xzname)) << what;
            }
            // `etname` changes its meaning here: for a one-column field it names a column of the
            // chosen row, for a reference it names the table.
            if (record && triple.isEmpty()) {
                EXPECT_FALSE(field.etname.isEmpty()) << what << ": the chosen row's column to copy";
            }
            if (!triple.isEmpty()) {
                EXPECT_TRUE(record) << what;
                EXPECT_EQ(field.wobject, u"edit"_s) << what;
            } else if (field.wkind == u"选择"_s) {
                EXPECT_EQ(field.wobject, u"dbedit"_s) << what;
            } else {
                EXPECT_TRUE(field.wobject == u"dbedit"_s || field.wobject == u"dbcombobox"_s) << what;
            }
            if (field.wobject == u"dbcombobox"_s) {
                // The items are separated by the full-width comma. A list written with ASCII
                // commas stays one item and fails the size check.
                const QStringList items = field.slist.split(u'，');
                EXPECT_GE(items.size(), 2) << what;
                EXPECT_TRUE(field.def.isEmpty() || items.contains(field.def)) << what;
            }
        }
}

// Captions the windows look for, the numbering, posting's read-only columns,
// the hidden partner columns and the key of a pay row.
TEST(MasterRecordRows, WhatTheWindowsAndPostingRelyOn)
{
    const QList<std::pair<QString, QString>> partnerCaptions{{u"number"_s, u"编号"_s},      {u"name"_s, u"全名"_s},
                                                             {u"lxphone"_s, u"联系电话"_s}, {u"lxr"_s, u"联系人"_s},
                                                             {u"yb"_s, u"邮编"_s},          {u"txdz"_s, u"通信地址"_s}};
    const QHash<QString, QStringList> postingColumns{
        {u"customer"_s, {u"ysmoney"_s, u"yfmoney"_s, u"xfmoney"_s, u"jf"_s, u"gmcs"_s, u"pjrq"_s}},
        {u"subject"_s, {u"ljmoney"_s, u"bymoney"_s}},
        {u"goods"_s, {u"jhprice"_s, u"dbprice"_s}}};
    for (const MasterKind &kind : MasterKinds()) {
        const std::string what = kind.entry.toStdString();
        const QList<EntryField> fields = EntryFields(kind.entry);
        for (const EntryField &field : fields) {
            // Comparing the two conditions covers both mistakes: a numbered entry whose `number`
            // row lacks the default, and the default on another row or entry.
            EXPECT_EQ(field.def == u"自动编号"_s, IsNumbered(kind.entry) && field.efname == u"number"_s)
                << what << " " << field.efname.toStdString();
            // For a table not in the hash, value() gives an empty list, so its fields are not
            // checked.
            if (postingColumns.value(kind.table).contains(field.efname)) {
                EXPECT_TRUE(field.flag(u"readonly"_s)) << what << " " << field.efname.toStdString();
            }
        }
        if (IsPartner(kind.entry)) {
            for (const auto &[column, caption] : partnerCaptions) {
                const EntryField *field = FindField(fields, column);
                ASSERT_TRUE(field) << what << " " << column.toStdString();
                EXPECT_EQ(field->cfname, caption) << what;
                EXPECT_TRUE(field->shown()) << what << " " << column.toStdString();
            }
            for (const db::ColumnDef &column : db::AccountSetSchema().table(u"customer")->columns) {
                const EntryField *field = FindField(fields, column.name);
                // The id has its own rules above, and columns without a caption in the schema need
                // no row.
                if (column.caption.isEmpty() || column.name == u"id"_s)
                    continue;
                ASSERT_TRUE(field) << what << ": every captioned column has its row, " << column.name.toStdString();
                // A hidden row must keep the schema's caption, while a shown one may carry its own
                // wording.
                if (!field->shown()) {
                    EXPECT_EQ(field->cfname, column.caption) << what << " " << column.name.toStdString();
                }
            }
        }
        if (IsGoods(kind.entry)) {
            const EntryField *number = FindField(fields, u"number"_s), *name = FindField(fields, u"name"_s);
            ASSERT_TRUE(number && name) << what;
            EXPECT_EQ(number->cfname, u"商品编号"_s) << what; // the labels find the numbers by it
            EXPECT_EQ(name->cfname, kind.entry == u"服务项目录入"_s ? u"服务项目全名"_s : u"商品全名"_s) << what;
        }
        if (kind.table == u"subject"_s) {
            // the lists make these two read-only by efname for a system subject
            EXPECT_TRUE(FindField(fields, u"name"_s) && FindField(fields, u"class"_s)) << what;
            EXPECT_TRUE(FindField(fields, u"class"_s)->flag(u"require"_s)) << what;
        }
    }
    QStringList payKey;
    for (const EntryField &field : EntryFields(u"工资录入"_s))
        if (field.flag(u"ifkey"_s))
            payKey << field.efname;
    // The comparison is ordered, so moving these rows to another `ord` fails as surely as dropping
    // one.
    EXPECT_EQ(payKey, (QStringList{u"nf"_s, u"yf"_s, u"name,employeeid,id"_s}));
}

class MasterListTest : public testing::TestWithParam<db::Engine>
{};

// The list of each kind as the list window builds it: the shown rows' columns,
// its own qualified, each reference's display column through a join.
TEST_P(MasterListTest, EveryKindsListRunsOnAnEmptyAccountSet)
{
    KALVO_REQUIRE_ENGINE(GetParam());
    test::ScratchDatabase scratch(GetParam());
    auto c = scratch.connect();
    server::FillNewAccountSet(*c);
    for (const MasterKind &kind : MasterKinds()) {
        QStringList select, joins;
        for (const EntryField &field : EntryFields(kind.entry)) {
            if (!field.shown())
                continue;
            const QStringList triple = field.triple();
            if (triple.isEmpty()) {
                // Qualified because a joined table can have a column of the same name, such as
                // `id`, which would make a bare name ambiguous.
                select << kind.table + u'.' + field.efname;
                continue;
            }
            select << field.etname + u'.' + triple[0];
            // A left join keeps rows whose reference matches nothing. For "name,employeeid,id" in
            // `pay` with `etname` T this adds "left join T on T.id=pay.employeeid". The table gets
            // no alias, so an entry can have only one shown reference into the same table.
            joins << u" left join %1 on %1.%2=%3.%4"_s.arg(field.etname, triple[2], kind.table, triple[1]);
        }
        // Whether a row comes back does not matter; the engine only has to accept the tables,
        // columns and joins.
        const QString sql =
            u"select %1 from %2%3 where %2.id=1"_s.arg(select.join(u','), kind.table, joins.join(QString()));
        EXPECT_NO_THROW(c->query(sql)) << kind.entry.toStdString() << ": " << sql.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MasterListTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace master_record_rows_test
