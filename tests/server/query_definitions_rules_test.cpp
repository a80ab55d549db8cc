// Guards the rules every shipped query definition keeps so that the query
// window, its totals, drills and actions find what they read: hidden keys
// first, computed columns never selected, the captions and field names the
// code looks for, fragments that continue the from list in order, documents
// counted once audited and while not reversed, the date range and the
// operator limits, the document-kind radio buttons, and custom items that say
// how their value is written. The document kinds' definitions also run, in
// every mode, on an empty account set.

#include "client/query/query_kinds.h"
#include "client/query/readset_rows.h"
#include "client/query/sql_words.h"
#include "common/split_text.h"
#include "platform/db/shipped_rows.h"
#include "server/accountset/account_set_template.h"
#include "tests/server/shipped_health.h"
#include "tests/support/test_databases.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <climits>
#include <gtest/gtest.h>

namespace query_definitions_rules_test {

using namespace kalvo;
using namespace Qt::StringLiterals;
using client::ReadsetRow;

// Splits a blank-separated list into a set; runs of blanks make no empty names and duplicates
// collapse. The long lists below are built of adjoining string literals, so each piece but the
// last must end in a blank, or two names fuse into one that matches nothing.
QSet<QString> SetOf(const QString &names)
{
    // Named first because begin and end must come from the same list; two calls of split would
    // give iterators into different ones.
    const QStringList list = names.split(u' ', Qt::SkipEmptyParts);
    return {list.begin(), list.end()};
}

// The rows of one `rname`, in stored order.
struct Definition {
    // Definitions() fills these in `id` order, and part() and the methods built on it keep that
    // order unless they sort.
    QList<ReadsetRow> rows;

    // True for the empty definition that DefinitionOf() hands out for a name without rows, so it
    // also answers whether the name is shipped.
    bool isEmpty() const { return rows.isEmpty(); }
    // Gives copies in stored order, so callers may filter and sort the result without touching the
    // shared definition.
    QList<ReadsetRow> part(const QString &setname) const
    {
        QList<ReadsetRow> found;
        for (const ReadsetRow &row : rows)
            if (row.setname == setname)
                found << row;
        return found;
    }
    // The shown result columns in `ord` order, ties in stored order.
    QList<ReadsetRow> results() const
    {
        QList<ReadsetRow> found = part(client::kResultRows);
        // Rows with `ifr` unset are dropped before sorting, so no rule built on results() says
        // anything about them.
        found.removeIf([](const ReadsetRow &row) { return !row.ifr; });
        // The sort has to be stable: with an unstable one two rows of equal `ord` could change
        // places, and the key read from the first column could be another.
        std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.ord < b.ord; });
        return found;
    }
    // Condition rows come in two sorts told apart by `qstring`: one that holds text is a piece of
    // SQL, given here, and one without is a control, given by controls(). Every condition row
    // falls into exactly one of them.
    QList<ReadsetRow> fragments() const
    {
        QList<ReadsetRow> found = part(client::kConditionRows);
        // The text is tested as stored, without trimming.
        found.removeIf([](const ReadsetRow &row) { return row.qstring.isEmpty(); });
        return found;
    }
    QList<ReadsetRow> controls() const
    {
        QList<ReadsetRow> found = part(client::kConditionRows);
        found.removeIf([](const ReadsetRow &row) { return !row.qstring.isEmpty(); });
        return found;
    }
    // The fragments without the blank the run puts before each.
    QStringList fragmentTexts() const
    {
        QStringList texts;
        for (const ReadsetRow &row : fragments())
            texts << row.qstring.trimmed();
        return texts;
    }
    // One row's `etname` may itself be a comma-separated list, so the joined text is the whole
    // from list, and FromTables() splits it again at the commas.
    QString tables() const
    {
        QStringList names;
        for (const ReadsetRow &row : part(client::kTableRows))
            names << row.etname;
        return names.join(u',');
    }
    // The first row's text, or a null string when the set has no row, so a caller can append it to
    // an SQL text without asking first.
    QString firstText(const QString &setname) const
    {
        const QList<ReadsetRow> found = part(setname);
        return found.isEmpty() ? QString() : found.first().qstring;
    }
    // Finds a control by its caption, the first in stored order, or gives null when there is none.
    // The pointer leads into `rows`, so it is good only as long as this definition lives; those
    // from Definitions() last for the whole run.
    const ReadsetRow *control(const QString &caption) const
    {
        for (const ReadsetRow &row : rows)
            if (row.setname == client::kConditionRows && row.qstring.isEmpty() && row.cfname == caption)
                return &row;
        return nullptr;
    }
};

// Reads the shipped rows once, on the first call, and shares them among all the tests. Nothing
// changes the map afterwards, so references and pointers into it stay valid.
const QMap<QString, Definition> &Definitions()
{
    static const QMap<QString, Definition> definitions = [] {
        QMap<QString, Definition> byName;
        // The order by `id` is what "stored order" means throughout this file; the fragment rules
        // and the ties in results() depend on it.
        for (const db::Row &row : test::ShippedHealth().query("SELECT * FROM readset ORDER BY id"))
            byName[row.text(u"rname")].rows << ReadsetRow::FromRow(row);
        return byName;
    }();
    return definitions;
}

// An unknown name gives one shared empty definition, so callers can ask for its results or texts
// without a check. A test that needs the rows must assert that they are there, or its loops pass
// over nothing.
const Definition &DefinitionOf(const QString &rname)
{
    static const Definition none;
    const auto it = Definitions().constFind(rname);
    return it == Definitions().constEnd() ? none : *it;
}

// Expects trimmed lower-case text with single blanks: "left outer join store on ..." is a join,
// "where ..." is not, and neither is a join word further inside the fragment.
bool IsJoin(const QString &fragment)
{
    static const QRegularExpression join(u"^((left|right|inner|cross)( outer)? )?join "_s);
    return join.match(fragment).hasMatch();
}

// The tables a definition reads: its table rows and the tables its join fragments add.
QStringList FromTables(const Definition &definition)
{
    // A table read twice is listed twice; callers that count tables make a set of the list first.
    QStringList tables;
    for (const QString &item : SplitText(definition.tables(), u","_s))
        tables << item.trimmed().section(u' ', 0, 0);
    static const QRegularExpression joined(u"join (\\w+)"_s);
    // A join fragment adds one table, the one after its first "join": "left join store on
    // store.id=maincheck.storeid" adds "store".
    for (const QString &fragment : definition.fragmentTexts())
        if (IsJoin(fragment))
            tables << joined.match(fragment).captured(1);
    return tables;
}

// The expression of a select item without its alias.
QString Expression(const QString &efname)
{
    // Cuts at the first " as ": "goods.id as id" gives "goods.id", and a text without an alias
    // comes back whole.
    return efname.section(u" as "_s, 0, 0);
}

// The name a result field is read by: its alias, or the column of a plain (qualified) column.
QString FieldName(const QString &efname)
{
    // The alias must end the text and is tried first: "sum(a*b) as xsje" gives "xsje". Without
    // one, "goods.id" gives "id", while an expression such as "count(*)" has no name to be read by
    // and gives an empty string.
    static const QRegularExpression aliased(u" as (\\w+)$"_s);
    static const QRegularExpression column(u"^(?:\\w+\\.)?(\\w+)$"_s);
    if (const auto m = aliased.match(efname); m.hasMatch())
        return m.captured(1);
    if (const auto m = column.match(efname); m.hasMatch())
        return m.captured(1);
    return {};
}

// Computed columns are passed over because they are not in the select list, so a position in this
// list is not a position in `results`.
QStringList FieldNames(const QList<ReadsetRow> &results)
{
    QStringList names;
    for (const ReadsetRow &row : results)
        if (!row.computed())
            names << FieldName(row.efname);
    return names;
}

// Unlike FieldNames() this includes the computed columns and the hidden keys, as the rules on
// captions have to see them too.
QStringList ResultCaptions(const QList<ReadsetRow> &results)
{
    QStringList captions;
    for (const ReadsetRow &row : results)
        captions << row.cfname;
    return captions;
}

// The column names that several tables share, written bare in an SQL text
// (outside its literals, not an alias).
QStringList BareSharedNames(const QString &sql)
{
    // A name belongs here when more than one table has it; a bare use of it in a query over
    // several tables would be ambiguous to the database.
    static const QSet<QString> shared =
        SetOf(u"id number name class subjectid customerid goodsid jf price zk yfmoney ysmoney sfmoney zjmoney "
              "jsmoney bymoney rq"_s);
    // The literal comes first in the alternation, with a doubled quote as part of it, so a quoted
    // text is taken as one match and the words inside it are not mistaken for columns.
    static const QRegularExpression word(u"'(?:[^']|'')*'|\\w+"_s);
    QStringList bare;
    QString previous;
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured();
        // A dot on either side means the word is part of a qualified name. In "goods.id, number as
        // name" the dot rules out `goods` and `id`, `number` is bare, and `name` follows "as", so
        // the result is just `number`.
        const bool qualified = (m.capturedStart() > 0 && sql[m.capturedStart() - 1] == u'.') ||
                               (m.capturedEnd() < sql.size() && sql[m.capturedEnd()] == u'.');
        if (!qualified && previous != u"as"_s && shared.contains(name))
            bare << name;
        // Remembered for every match, also those not in the set, since the test for an alias looks
        // at the word directly before.
        previous = name;
    }
    return bare;
}

// The document kinds a definition's fragments limit `maincheck.djtype` to.
QStringList DocumentKindsOf(const Definition &definition)
{
    // Takes both spellings, "maincheck.djtype='A'" and "maincheck.djtype in ('A','B')", and
    // captures the quoted list; "<>" and "not in" do not match, as they do not limit the column to
    // named kinds.
    static const QRegularExpression limit(u"maincheck\\.djtype\\s*(?:=|in\\s*\\()\\s*('[^']*'(?:\\s*,\\s*'[^']*')*)"_s);
    // Picks the kinds out of the captured list: from "'A','B'" come A and B. Repeats are kept, so
    // callers that don't care about them compare sets.
    static const QRegularExpression literal(u"'([^']*)'"_s);
    QStringList kinds;
    for (const QString &fragment : definition.fragmentTexts())
        for (auto it = limit.globalMatch(fragment); it.hasNext();)
            for (auto lit = literal.globalMatch(it.next().captured(1)); lit.hasNext();)
                kinds << lit.next().captured(1);
    return kinds;
}

// One result layout of a kind: its common one (for the three custom-only
// kinds their custom one), its custom one or its by-class one.
struct Layout {
    // Custom also stands for the main layout of a kind whose condition rows have a name other than
    // the kind's own.
    enum Mode { Common, Custom, ByClass };
    QString kind;
    QString rname;
    // Decides in source() whose tables and conditions apply: a by-class layout borrows those of
    // the kind's main rows, the other two use their own.
    Mode mode;
    // The definition whose tables and conditions the layout's run reads.
    const Definition &source() const { return DefinitionOf(mode == ByClass ? client::ConditionRowsName(kind) : rname); }
    // The layout's own rows, which give its result columns; for a by-class layout this is not the
    // definition that source() gives.
    const Definition &definition() const { return DefinitionOf(rname); }
    // Compares names and not modes, because a custom-only kind has a main layout whose mode is
    // Custom.
    bool main() const { return rname == client::ConditionRowsName(kind); }
    std::string what() const { return rname.toStdString(); }
};

// Asks for shown columns, not for rows: a name whose rows are all conditions, or all unset in
// `ifr`, does not count as a layout.
bool HasResults(const QString &rname)
{
    return !DefinitionOf(rname).results().isEmpty();
}

// The layouts of every kind defined by `readset` rows that the shipped rows hold.
QList<Layout> ShippedLayouts()
{
    QList<Layout> layouts;
    for (const QString &kind : client::QueryKinds()) {
        // The kinds marked `computed` are passed over here, so none of the rules that go by
        // layouts applies to them.
        if (client::QueryKindNamed(kind).computed)
            continue;
        // Kinds of one stem (库存查询, 库存盘点) share the names of the custom
        // and by-class layouts; only a kind with that tab or mode owns them.
        const client::QueryKind &rules = client::QueryKindNamed(kind);
        // When this name equals the kind's, the rows are its common layout; when it differs, they
        // are its custom one.
        const QString main = client::ConditionRowsName(kind);
        if (HasResults(main))
            layouts.append({kind, main, main == kind ? Layout::Common : Layout::Custom});
        // Asked only of kinds with a common layout name, since a custom-only kind already got its
        // Custom layout just above.
        if (main == kind && rules.customTab && HasResults(client::CustomRowsName(kind)))
            layouts.append({kind, client::CustomRowsName(kind), Layout::Custom});
        // One by-class layout serves both the common mode and the custom tab, so either flag is
        // enough and the layout is added once.
        if ((rules.commonByClass || (rules.customTab && rules.customByClass)) &&
            HasResults(client::ByClassRowsName(kind)))
            layouts.append({kind, client::ByClassRowsName(kind), Layout::ByClass});
    }
    return layouts;
}

QList<Layout> MainLayouts()
{
    // Narrows to the rows that carry a kind's own conditions and controls; rules about the plain
    // query window use this list.
    QList<Layout> layouts = ShippedLayouts();
    layouts.removeIf([](const Layout &layout) { return !layout.main(); });
    return layouts;
}

// Rows whose name is not a result or condition layout of a run (the tables, conditions and order of a run).
QList<Layout> RunLayouts()
{
    // By-class layouts are dropped because their run takes its tables and conditions from the main
    // rows, and a rule that reads them from definition() would look in the wrong place.
    QList<Layout> layouts = ShippedLayouts();
    layouts.removeIf([](const Layout &layout) { return layout.mode == Layout::ByClass; });
    return layouts;
}

// These kinds are held to unique plain aliases, and in return their sort text is exempt from the
// rule on qualified names.
const QSet<QString> &SalesFamily()
{
    static const QSet<QString> kinds = SetOf(u"商品销售查询 客户销售查询 职员销售查询 仓库销售查询 品牌销售查询"_s);
    return kinds;
}

// Their conditions name an order kind where the other document kinds must not name one.
const QSet<QString> &OrderStatistics()
{
    static const QSet<QString> kinds = SetOf(u"进货订单统计 销售订单统计"_s);
    return kinds;
}

// Exempt from the rule that documents count only once audited and while not reversed.
const QSet<QString> &DocumentLists()
{
    static const QSet<QString> kinds = SetOf(u"业务草稿查询 经营历程查询"_s);
    return kinds;
}

// A missing delivered row is inserted once by its key, so no two shipped rows share one.
TEST(QueryDefinitionRules, EveryShippedRowHasItsOwnDeliveryKey)
{
    for (const db::ShippedTable &shipped : db::ShippedRows()) {
        if (shipped.table != u"readset"_s)
            continue;
        QSet<QString> keys;
        for (qsizetype i = 0; i < shipped.rows.rows.size(); ++i) {
            const QString key = db::ShippedRowKey(shipped.table, shipped.rows, i);
            EXPECT_FALSE(keys.contains(key)) << key.toStdString();
            keys << key;
        }
        // Pins the exact number of distinct keys, so whoever adds or removes a shipped `readset`
        // row has to change this figure as well.
        EXPECT_EQ(keys.size(), 3114);
    }
}

// Walks the columns in shown order and remembers the last hidden `ord`. Keys must form one block
// at the front, because their readers take them by position.
TEST(QueryDefinitionRules, HiddenKeysComeFirstAndAreNeverComputed)
{
    for (const Layout &layout : ShippedLayouts()) {
        const QList<ReadsetRow> results = layout.definition().results();
        // The smallest int lets the first shown column pass in a layout without any hidden key.
        int lastHiddenOrd = INT_MIN;
        bool shownSeen = false;
        for (const ReadsetRow &row : results) {
            const std::string what = layout.what() + " " + row.efname.toStdString();
            if (!row.hidden()) {
                shownSeen = true;
                // The rows are already sorted, so only a tie can fail here: with a key and a shown
                // column both at 0, stored order alone would decide which comes first.
                EXPECT_GT(row.ord, lastHiddenOrd) << what;
                continue;
            }
            EXPECT_FALSE(shownSeen) << what << ": a hidden key after a shown column";
            EXPECT_EQ(row.width, -1) << what;
            EXPECT_FALSE(row.computed()) << what;
            lastHiddenOrd = row.ord;
        }
        if (!results.isEmpty() && results.first().hidden()) {
            // A leading key sits at 0 or below, which leaves the positive numbers to the shown
            // columns.
            EXPECT_LE(results.first().ord, 0) << layout.what();
        }
    }
}

// The key the drills and actions read from the first hidden column.
TEST(QueryDefinitionRules, TheFirstHiddenFieldIsTheKeyTheDrillsRead)
{
    // From the key's expression to the kinds that must have it. The expression says which table's
    // id it is: 库存盘点 acts on stock rows and so needs `storegoods.id`, where 库存查询 needs `goods.id`.
    const QMap<QString, QString> keys{
        {u"goods.id"_s,
         u"进货查询 商品销售查询 同价调拨查询 变价调拨查询 报损查询 报溢查询 赠送查询 获赠查询 商品调价查询 "
         "拆装/生产查询 库存查询 全部仓库上下限设置 库存上限报警 库存下限报警 商品价格查询"_s},
        {u"storegoods.id"_s, u"库存盘点"_s},
        {u"maincheck.id"_s,
         u"销售成本查询 配镜记录查询 积分变化查询 应收单据查询 现金银行回款统计 经营历程查询 业务草稿查询 "
         "销售流水帐查询 进货流水帐查询"_s},
        {u"customer.id"_s, u"客户销售查询 往来客商查询 消费群查询 应收应付查询 客户回款统计"_s},
        {u"employee.id"_s, u"职员销售查询 职员验光次数查询 职员制镜数量查询 职员回款统计"_s},
        {u"store.id"_s, u"仓库销售查询"_s},
    };
    // Common and custom layouts are both held to the key. A kind without a shipped layout finds no
    // match in the inner loop and is passed over.
    for (auto it = keys.begin(); it != keys.end(); ++it)
        for (const QString &kind : SetOf(it.value()))
            for (const Layout &layout : RunLayouts()) {
                if (layout.kind != kind)
                    continue;
                const QList<ReadsetRow> results = layout.definition().results();
                // An assertion that ends the test, since first() on an empty list is not allowed.
                ASSERT_FALSE(results.isEmpty()) << layout.what();
                EXPECT_TRUE(results.first().hidden()) << layout.what();
                // The alias is cut off before comparing, so "goods.id as id" is as good as
                // "goods.id".
                EXPECT_EQ(Expression(results.first().efname), it.key()) << layout.what();
            }
}

// The grid computes these captions itself; the select list never names them.
TEST(QueryDefinitionRules, ComputedCaptionsAreNeverSelected)
{
    // The full list of computed captions. The comparison below works both ways, so a new computed
    // column must be added here, and a caption listed here may not be used for a selected one.
    const QSet<QString> computed = SetOf(
        u"进销差价 提成 使用天数 上午迟到次数 上午早退次数 下午迟到次数 下午早退次数 晚上迟到次数 晚上早退次数 "
        u"缺勤次数 "
        "成本均价 平均进价 销售均价 调拨均价 不含税均价 毛利率(%) 超期天数 销售比重 毛利比重 未到货数量 未给货数量"_s);
    for (const Layout &layout : ShippedLayouts())
        for (const ReadsetRow &row : layout.definition().results()) {
            // In a by-class layout the captions that contain 类别 are computed too, though the same
            // caption in another layout is expected to be selected.
            const bool classColumn = layout.mode == Layout::ByClass && row.cfname.contains(u"类别"_s);
            EXPECT_EQ(row.computed(), computed.contains(row.cfname) || classColumn)
                << layout.what() << " " << row.cfname.toStdString();
        }
}

// The derived columns read these fields by name.
TEST(QueryDefinitionRules, DerivedColumnsFindTheirFields)
{
    // Each derived caption with the field names its calculation needs; 成本均价, for one, needs the
    // amount `kcje` and the quantity `kcsl`, so dropping either from the select list breaks it.
    const QMap<QString, QStringList> fields{{u"成本均价"_s, {u"kcje"_s, u"kcsl"_s}},
                                            {u"平均进价"_s, {u"jhje"_s, u"jhsl"_s}},
                                            {u"销售均价"_s, {u"xsje"_s, u"xssl"_s}},
                                            {u"调拨均价"_s, {u"dbje"_s, u"dbsl"_s}},
                                            {u"不含税均价"_s, {u"bhsje"_s, u"bhssl"_s}},
                                            {u"毛利率(%)"_s, {u"xsml"_s, u"xsje"_s}},
                                            {u"进销差价"_s, {u"lsprice"_s, u"jhprice"_s}},
                                            {u"提成"_s, {u"xsje"_s}},
                                            {u"使用天数"_s, {u"pjrq"_s}},
                                            {u"超期天数"_s, {u"ysrq"_s}}};
    for (const Layout &layout : ShippedLayouts()) {
        const QList<ReadsetRow> results = layout.definition().results();
        const QStringList names = FieldNames(results);
        // A caption that is not in the map gives an empty list, so ordinary columns are not
        // checked.
        for (const QString &caption : ResultCaptions(results))
            for (const QString &field : fields.value(caption))
                EXPECT_TRUE(names.contains(field))
                    << layout.what() << " " << caption.toStdString() << " reads " << field.toStdString();
        // The two journals need these fields whatever captions they show, so they are asked for by
        // kind and not by caption.
        if (layout.kind == u"销售流水帐查询"_s || layout.kind == u"进货流水帐查询"_s) {
            EXPECT_TRUE(names.contains(u"djtype"_s)) << layout.what();
            EXPECT_TRUE(names.contains(u"cjmoney"_s)) << layout.what();
        }
    }
    // The eyewear grids have no derived caption to go by, so their fields are listed per kind and
    // checked on the main layouts alone.
    const QMap<QString, QStringList> eyewear{{u"镜架库存查询"_s, {u"xh"_s, u"color"_s, u"kcnumber"_s}},
                                             {u"镜片库存查询"_s, {u"qgd"_s, u"sgd"_s, u"kcnumber"_s}},
                                             {u"隐形眼镜库存查询"_s, {u"qgd"_s, u"sgd"_s, u"kcnumber"_s}},
                                             {u"镜片销售查询"_s, {u"qgd"_s, u"sgd"_s, u"xssl"_s}},
                                             {u"隐形眼镜销售查询"_s, {u"qgd"_s, u"sgd"_s, u"xssl"_s}},
                                             {u"镜片进货查询"_s, {u"qgd"_s, u"sgd"_s, u"jhsl"_s}},
                                             {u"隐形眼镜进货查询"_s, {u"qgd"_s, u"sgd"_s, u"jhsl"_s}}};
    for (const Layout &layout : MainLayouts())
        for (const QString &field : eyewear.value(layout.kind))
            EXPECT_TRUE(FieldNames(layout.definition().results()).contains(field))
                << layout.what() << " " << field.toStdString();
}

// The totals, the re-pricing and the actions find their columns by these captions.
TEST(QueryDefinitionRules, TheCaptionsTheTotalsAndActionsReadArePresent)
{
    // A list of pairs and not a map, because a kind may stand in several entries: 借进商品查询 needs its
    // quantity and amount from one entry and the partner and goods names from another.
    const QList<std::pair<QString, QStringList>> captions{
        {u"积分变化查询"_s, {u"积分变化"_s}},
        {u"应收单据查询"_s, {u"成交金额"_s, u"收款金额"_s, u"应收金额"_s, u"应收期限"_s}},
        {u"职员提成查询"_s, {u"销售金额"_s, u"提成"_s}},
        {u"职员验光次数查询"_s, {u"验光次数"_s}},
        {u"职员制镜数量查询"_s, {u"制镜数量"_s}},
        {u"进货查询"_s, {u"进货数量"_s, u"进货金额"_s}},
        {u"客户职业统计 客户来店原因统计"_s, {u"人数"_s}},
        {u"配镜记录查询"_s, {u"实收金额"_s}},
        {u"职员工资查询 部门工资查询"_s, {u"应发工资"_s, u"应扣工资"_s, u"实发工资"_s}},
        {u"商品调价查询"_s, {u"调价数量"_s, u"调价金额"_s}},
        {u"现金银行回款统计"_s, {u"收款金额"_s}},
        {u"拆装/生产查询"_s, {u"入库数量"_s, u"入库金额"_s, u"出库数量"_s, u"出库金额"_s}},
        {u"职员回款统计 客户回款统计"_s, {u"回款总数"_s}},
        {u"同价调拨查询"_s, {u"调拨数量"_s}},
        {u"变价调拨查询"_s, {u"调拨数量"_s, u"调拨金额"_s}},
        {u"报损查询"_s, {u"报损数量"_s, u"报损金额"_s}},
        {u"报溢查询"_s, {u"报溢数量"_s, u"报溢金额"_s}},
        {u"赠送查询"_s, {u"赠送数量"_s, u"赠送金额"_s}},
        {u"获赠查询"_s, {u"获赠数量"_s, u"获赠金额"_s}},
        {u"借进查询 借进商品查询"_s, {u"借进数量"_s, u"借进金额"_s}},
        {u"借进还出查询"_s, {u"还出数量"_s, u"还出金额"_s}},
        {u"借进转进货查询"_s, {u"进货数量"_s, u"进货金额"_s}},
        {u"借出查询 借出商品查询"_s, {u"借出数量"_s, u"借出金额"_s}},
        {u"借出还回查询"_s, {u"还回数量"_s, u"还回金额"_s}},
        {u"借转销售查询"_s, {u"销售数量"_s, u"销售金额"_s}},
        {u"现金银行查询 费用支出查询 其它收入查询 固定资产查询"_s, {u"本月发生额"_s, u"累计余额"_s}},
        {u"应收应付查询"_s, {u"应收款"_s, u"应付款"_s, u"应收期限"_s, u"应付期限"_s, u"应收上限"_s, u"应付上限"_s}},
        {u"销售日报查询 销售月报查询"_s, {u"销售数量"_s, u"销售金额"_s}},
        {u"库存查询"_s, {u"库存数量"_s, u"库存金额"_s, u"成本均价"_s}},
        {u"商品销售查询 客户销售查询 职员销售查询 仓库销售查询 品牌销售查询"_s, {u"销售数量"_s, u"销售金额"_s}},
        {u"进货订单统计"_s,
         {u"商品编号"_s, u"商品全名"_s, u"客商全名"_s, u"订货数量"_s, u"到货数量"_s, u"未到货数量"_s}},
        {u"销售订单统计"_s,
         {u"商品编号"_s, u"商品全名"_s, u"客商全名"_s, u"订货数量"_s, u"给货数量"_s, u"未给货数量"_s}},
        {u"借进商品查询 借出商品查询"_s, {u"客商全名"_s, u"商品全名"_s}},
        {u"全部仓库上下限设置"_s, {u"库存上限"_s, u"库存下限"_s}},
        {u"库存盘点"_s, {u"盘点数量"_s, u"已盘点"_s, u"商品编号"_s}},
        {u"商品价格查询"_s,
         {u"零售价"_s, u"批发价"_s, u"售价3"_s, u"售价4"_s, u"调拨价"_s, u"最近进价"_s, u"进销差价"_s}},
        {u"经营历程查询 业务草稿查询"_s, {u"单据名称"_s}},
        {u"往来客商查询"_s, {u"手机"_s}},
    };
    // Every common and custom layout of a kind needs all its captions, so a caption renamed in one
    // layout fails under that layout's name.
    for (const auto &[kinds, needed] : captions)
        for (const Layout &layout : RunLayouts()) {
            if (!SetOf(kinds).contains(layout.kind))
                continue;
            // Computed captions count as present here, which is why 未到货数量 or 成本均价 can be asked
            // for.
            const QStringList shown = ResultCaptions(layout.definition().results());
            for (const QString &caption : needed)
                EXPECT_TRUE(shown.contains(caption)) << layout.what() << " lacks " << caption.toStdString();
        }
}

// A row without a partner, staff member or store name vanishes under these
// captions; the journals and document lists keep every document.
TEST(QueryDefinitionRules, DocumentListsKeepRowsWithoutAName)
{
    const QSet<QString> keepEveryRow = SetOf(u"销售流水帐查询 进货流水帐查询 业务草稿查询 经营历程查询"_s);
    // By-class layouts are included, so a forbidden caption is found in whichever layout of these
    // kinds it turns up.
    for (const Layout &layout : ShippedLayouts()) {
        if (!keepEveryRow.contains(layout.kind))
            continue;
        for (const QString &caption : ResultCaptions(layout.definition().results()))
            EXPECT_FALSE(caption == u"客商全名"_s || caption == u"职员名称"_s || caption == u"仓库名称"_s)
                << layout.what() << " " << caption.toStdString();
    }
}

// The five sales kinds copy their rows into a local table named by the result's columns.
TEST(QueryDefinitionRules, SalesKindsSelectUniquePlainNames)
{
    // Stricter than FieldName(): an alias is required and must be lower case, so "goods.number"
    // alone fails although it has a name to be read by.
    static const QRegularExpression plain(u"^.+ as [a-z][a-z0-9_]*$"_s);
    for (const Layout &layout : RunLayouts()) {
        if (!SalesFamily().contains(layout.kind))
            continue;
        const QList<ReadsetRow> results = layout.definition().results();
        for (const ReadsetRow &row : results)
            if (!row.computed()) {
                // Computed columns have no select text to match and are left out, as FieldNames()
                // also does.
                EXPECT_TRUE(plain.match(row.efname).hasMatch()) << layout.what() << " " << row.efname.toStdString();
            }
        const QStringList names = FieldNames(results);
        // The set drops repeats, so the sizes differ as soon as two columns share a name, which
        // one local table cannot hold.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << layout.what();
        // Every kind of the family needs quantity, amount and `ml`; the goods and brand kinds add
        // the fields that identify their rows.
        QStringList needed{u"xssl"_s, u"xsje"_s, u"ml"_s};
        if (layout.kind == u"商品销售查询"_s)
            needed << u"number"_s << u"name"_s;
        if (layout.kind == u"品牌销售查询"_s)
            needed << u"pm"_s;
        for (const QString &name : needed)
            EXPECT_TRUE(names.contains(name)) << layout.what() << " " << name.toStdString();
    }
}

// Columns that several tables share are named with their table wherever a run reads more than one table.
TEST(QueryDefinitionRules, SharedColumnsAreQualified)
{
    for (const Layout &layout : ShippedLayouts()) {
        // The tables come from source() because a by-class layout is run against the main rows'
        // tables, and those decide whether a bare name is ambiguous.
        const Definition &source = layout.source();
        const QStringList tables = FromTables(source);
        // With a single table no column can be ambiguous; the set makes a table listed twice count
        // once.
        if (QSet<QString>(tables.begin(), tables.end()).size() < 2)
            continue;
        QStringList texts;
        for (const ReadsetRow &row : layout.definition().results())
            if (!row.computed())
                texts << row.efname;
        // A by-class layout borrows its conditions, which are checked with the main layout, so
        // only its own select list is looked at.
        if (layout.mode != Layout::ByClass) {
            for (const ReadsetRow &row : source.controls()) {
                const QStringList triple = SplitText(row.efname, u","_s);
                // A control's `efname` may hold three parts separated by commas, of which the
                // middle one is checked as the column; any other text is checked whole.
                texts << (triple.size() == 3 ? triple[1] : row.efname);
            }
            texts << source.fragmentTexts() << source.firstText(client::kGroupRows);
            if (!SalesFamily().contains(layout.kind)) // ordered on the local copy by its plain names
                texts << source.firstText(client::kSortRows);
        }
        for (const QString &text : texts)
            EXPECT_TRUE(BareSharedNames(text).isEmpty()) << layout.what() << ": " << text.toStdString();
    }
}

// The run appends the fragments in stored order after the from list: the
// joins, one fragment beginning "where" before any control's condition, then
// fragments beginning "and".
TEST(QueryDefinitionRules, FragmentsContinueTheFromListInOrder)
{
    for (const Layout &layout : RunLayouts()) {
        const Definition &definition = layout.definition();
        // The stage moves once, from Joins to Conditions, at the "where" fragment. Joins are
        // accepted before the move and "and" fragments after it, the order in which SQL takes
        // them.
        enum { Joins, Conditions } stage = Joins;
        int wheres = 0;
        bool controlSeen = false;
        for (const ReadsetRow &row : definition.part(client::kConditionRows)) {
            // Trimmed because IsJoin() and the checks on the first word look at the very start of
            // the text.
            const QString fragment = row.qstring.trimmed();
            const std::string what = layout.what() + ": " + fragment.toStdString();
            if (fragment.isEmpty()) {
                // Only noted: controls may stand between the "and" fragments, but once one was
                // seen neither a join nor the "where" may follow.
                controlSeen = true;
                continue;
            }
            if (IsJoin(fragment)) {
                EXPECT_EQ(stage, Joins) << what;
                // A condition that a control adds would otherwise land in the middle of the from
                // list.
                EXPECT_FALSE(controlSeen) << what;
            } else if (fragment.startsWith(u"where "_s)) {
                EXPECT_EQ(stage, Joins) << what;
                EXPECT_FALSE(controlSeen) << what;
                stage = Conditions;
                ++wheres;
            } else {
                EXPECT_TRUE(fragment.startsWith(u"and "_s)) << what;
                // An "and" before the "where" would continue a join's "on" condition and filter
                // the joined table, not the result.
                EXPECT_EQ(stage, Conditions) << what;
            }
        }
        // None is allowed too: a definition may leave the conditions wholly to its controls.
        EXPECT_LE(wheres, 1) << layout.what();
        // A second table row would not fail in tables(), which joins the rows with a comma and so
        // would multiply them.
        EXPECT_LE(definition.part(client::kTableRows).size(), 1) << layout.what() << ": one table row names the list";
    }
}

// Condition controls: a caption, a tag of their own, a known control; check
// boxes and radio buttons compare a value and remember their state.
TEST(QueryDefinitionRules, ConditionControlsAreWellFormed)
{
    for (const Layout &layout : MainLayouts()) {
        if (layout.mode != Layout::Common)
            continue;
        // New for each layout, since a tag has to be unique only among the controls of one
        // definition.
        QSet<int> tags;
        for (const ReadsetRow &row : layout.definition().controls()) {
            const std::string what = layout.what() + " " + row.cfname.toStdString();
            EXPECT_FALSE(row.cfname.isEmpty()) << what;
            EXPECT_GT(row.ord, 0) << what;
            // For a control `ord` is the tag and not just a position, so unlike result columns two
            // controls may not share it.
            EXPECT_FALSE(tags.contains(row.ord)) << what;
            tags << row.ord;
            EXPECT_TRUE(SetOf(u"edit checkbox radiobutton"_s).contains(row.wobject)) << what;
            // The radios of 应收单据查询 choose a clause of the run, not a value.
            if (row.wobject != u"edit"_s) {
                EXPECT_TRUE(!row.content.isEmpty() || layout.kind == u"应收单据查询"_s) << what;
                // In a control `etname` holds the starting state, though in a table row it holds
                // the table list; any other text would be neither on nor off.
                EXPECT_TRUE(row.etname == u"true"_s || row.etname == u"false"_s) << what;
            }
        }
    }
}

// Documents count once audited and while not reversed (a reversed original
// and its red copy both carry the flag); orders only in the order statistics.
TEST(QueryDefinitionRules, DocumentsCountWhenAuditedAndNotReversed)
{
    // Any quoted text that ends in 订单, such as '销售订单'.
    static const QRegularExpression orderKind(u"'[^']*订单'"_s);
    for (const Layout &layout : RunLayouts()) {
        const Definition &definition = layout.definition();
        // Kinds that do not read `maincheck` have no documents to count.
        if (!FromTables(definition).contains(u"maincheck"_s) || DocumentLists().contains(layout.kind))
            continue;
        const QString fragments = definition.fragmentTexts().join(u' ');
        const QStringList kinds = DocumentKindsOf(definition);
        if (OrderStatistics().contains(layout.kind)) {
            // The first four characters of the kind are its document kind: 进货订单统计 gives 进货订单. The
            // lists are compared as they are, so the limit must appear exactly once and alone.
            EXPECT_EQ(kinds, QStringList{layout.kind.left(4)}) << layout.what();
            continue;
        }
        // Compared as text without blanks, so the shipped fragments must keep this exact spelling,
        // even where SQL would allow another.
        EXPECT_TRUE(fragments.contains(u"maincheck.ifcheck='true'"_s)) << layout.what();
        EXPECT_TRUE(fragments.contains(u"maincheck.ifrollback='false'"_s)) << layout.what();
        // 积分变化查询 reads every document that changed a customer's points.
        EXPECT_FALSE(kinds.isEmpty() && !fragments.contains(u"maincheck.djtype"_s) &&
                     !fragments.contains(u"maincheck.jfchange<>0"_s))
            << layout.what();
        // An order audited in `maincheck` would otherwise be summed together with the deliveries
        // that fulfil it.
        EXPECT_FALSE(orderKind.match(fragments).hasMatch()) << layout.what();
    }
}

TEST(QueryDefinitionRules, DocumentKindsHaveTheirDateRange)
{
    for (const Layout &layout : MainLayouts()) {
        const Definition &definition = layout.definition();
        // Custom main layouts are skipped as well, because their controls are items to choose from
        // and not a fixed form.
        if (layout.mode != Layout::Common || definition.controls().isEmpty() ||
            !FromTables(definition).contains(u"maincheck"_s))
            continue; // a kind without conditions offers no range either
        for (const QString &caption : {u"起始日期"_s, u"终止日期"_s}) {
            const ReadsetRow *date = definition.control(caption);
            // Ends the test when the control is missing, as the lines below read through the
            // pointer.
            ASSERT_TRUE(date) << layout.what() << " " << caption.toStdString();
            EXPECT_EQ(date->efname, u"maincheck.rq"_s) << layout.what();
            EXPECT_EQ(date->xzname, u"日期选择"_s) << layout.what();
            EXPECT_EQ(date->wobject, u"edit"_s) << layout.what();
        }
    }
}

// The operator's store and sales kind limits name `store.name` and `maincheck.djtype`.
TEST(QueryDefinitionRules, OperatorLimitedKindsReadTheirStores)
{
    // These kinds need both tables, as they fall under the store limit and the sales kind limit.
    const QSet<QString> sales =
        SetOf(u"销售日报查询 销售月报查询 品牌销售查询 镜片销售查询 隐形眼镜销售查询 商品销售查询 "
              "客户销售查询 职员销售查询 仓库销售查询 销售流水帐查询 销售成本查询"_s);
    // The sum of two sets is their union, so every sales kind is also checked for its store.
    const QSet<QString> stores =
        sales + SetOf(u"进货查询 进货流水帐查询 镜片进货查询 隐形眼镜进货查询 库存查询 库存盘点 "
                      "镜片库存查询 隐形眼镜库存查询"_s);
    for (const Layout &layout : RunLayouts()) {
        // Counts listed and joined tables alike, so a definition may bring in `store` either way.
        const QStringList tables = FromTables(layout.definition());
        if (stores.contains(layout.kind)) {
            EXPECT_TRUE(tables.contains(u"store"_s)) << layout.what();
        }
        if (sales.contains(layout.kind)) {
            EXPECT_TRUE(tables.contains(u"maincheck"_s)) << layout.what();
        }
    }
}

// The kinds whose radio buttons join the placeholder group offer one per
// document kind of their family and "全部", checked from the start.
TEST(QueryDefinitionRules, PlaceholderKindsOfferEveryDocumentKindAndAll)
{
    const QSet<QString> placeholder = SetOf(
        u"进货查询 职员提成查询 镜片进货查询 隐形眼镜进货查询 商品销售查询 客户销售查询 职员销售查询 仓库销售查询 "
        "销售流水帐查询 进货流水帐查询 镜片销售查询 隐形眼镜销售查询 品牌销售查询 配镜记录查询"_s);
    for (const Layout &layout : MainLayouts()) {
        if (!placeholder.contains(layout.kind))
            continue;
        // The kinds its fragments allow are the measure for the radio buttons; a kind added to the
        // fragment needs a button as well.
        const QStringList family = DocumentKindsOf(layout.definition());
        ASSERT_FALSE(family.isEmpty()) << layout.what() << ": the family is limited by a fragment";
        QStringList offered;
        // Counts over all radio buttons of the layout, also those that compare something other
        // than the document kind.
        int checked = 0;
        for (const ReadsetRow &row : layout.definition().controls()) {
            if (row.wobject != u"radiobutton"_s)
                continue;
            const std::string what = layout.what() + " " + row.cfname.toStdString();
            EXPECT_EQ(row.def, u"上一次的值"_s) << what;
            checked += row.etname == u"true"_s;
            // The caption has to equal the compared value, since the caption is what the user
            // picks and the value is what the condition tests.
            if (row.efname == u"maincheck.djtype"_s) {
                EXPECT_EQ(row.cfname, row.content) << what;
                offered << row.content;
            } else if (row.cfname == u"全部"_s) {
                // 全部 compares `maincheck.ifcheck` with true, which the fragments demand anyway, so
                // choosing it adds a condition that shuts out no further document.
                EXPECT_EQ(row.efname, u"maincheck.ifcheck"_s) << what;
                EXPECT_EQ(row.content, u"true"_s) << what;
                EXPECT_EQ(row.etname, u"true"_s) << what;
            }
        }
        // As 全部 must start checked, exactly one means that every other radio button starts
        // unchecked; two would contradict each other in one group.
        EXPECT_EQ(checked, 1) << layout.what();
        // Needed on its own, because the loop only examines 全部 if it comes across it.
        EXPECT_TRUE(layout.definition().control(u"全部"_s)) << layout.what();
        // Compared as sets: the order of the buttons is free, but a missing kind fails as much as
        // one that the fragment never lets through.
        EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()), QSet<QString>(family.begin(), family.end()))
            << layout.what();
    }
}

// The lens grids take their signs from these radio buttons.
TEST(QueryDefinitionRules, LensKindsCompareTheLensSigns)
{
    const QSet<QString> lenses =
        SetOf(u"镜片库存查询 隐形眼镜库存查询 镜片销售查询 隐形眼镜销售查询 镜片进货查询 隐形眼镜进货查询"_s);
    for (const Layout &layout : MainLayouts()) {
        if (!lenses.contains(layout.kind))
            continue;
        // The four pairs of signs; each must have its own button, found by its caption.
        for (const QString &sign : {u"+/+"_s, u"-/-"_s, u"+/-"_s, u"-/+"_s}) {
            const ReadsetRow *radio = layout.definition().control(sign);
            ASSERT_TRUE(radio) << layout.what() << " " << sign.toStdString();
            EXPECT_EQ(radio->wobject, u"radiobutton"_s) << layout.what();
            EXPECT_EQ(radio->efname, u"goods.jplx"_s) << layout.what();
            // Caption and compared value must be the same text, or a grid would show one sign
            // while the rows were chosen by another.
            EXPECT_EQ(radio->content, sign) << layout.what();
        }
    }
}

// The custom tab quotes the values of text, date and class items and writes figures bare.
TEST(QueryDefinitionRules, CustomItemsSayHowTheirValueIsWritten)
{
    // Custom main layouts are included, so the custom-only kinds are held to this as well.
    for (const Layout &layout : RunLayouts()) {
        if (layout.mode != Layout::Custom)
            continue;
        for (const ReadsetRow &row : layout.definition().controls()) {
            const std::string what = layout.what() + " " + row.cfname.toStdString();
            // 字符型 is text and is quoted, 数字型 is a number and is written bare; with anything else
            // the writing would be undecided.
            EXPECT_TRUE(row.ftype == u"字符型"_s || row.ftype == u"数字型"_s) << what;
            // A date written bare would be arithmetic: 2024-01-02 is 2024 minus 1 minus 2, which
            // is 2021. A class path without quotes is no valid SQL at all.
            if (row.xzname.contains(u"日期"_s) || row.xzname.contains(u"类别"_s)) {
                EXPECT_EQ(row.ftype, u"字符型"_s) << what;
            }
        }
    }
}

// The particular rows a few kinds' code relies on.
TEST(QueryDefinitionRules, KindsWithRowsOfTheirOwn)
{
    const QMap<QString, Definition> &all = Definitions();
    for (const QString &alarm : {u"库存上限报警"_s, u"库存下限报警"_s}) {
        // Tested on the map because DefinitionOf() would give an empty definition, on which the
        // checks below would fail for a kind that is simply not shipped.
        if (!all.contains(alarm))
            continue;
        const Definition &definition = DefinitionOf(alarm);
        // No shipped grouping or order may stand here, and the fragments must already hold a
        // "where".
        EXPECT_TRUE(definition.part(client::kGroupRows).isEmpty()) << alarm.toStdString();
        EXPECT_TRUE(definition.part(client::kSortRows).isEmpty()) << alarm.toStdString();
        EXPECT_TRUE(definition.fragmentTexts().join(u' ').contains(u"where "_s)) << alarm.toStdString();
        const QString limit = alarm == u"库存上限报警"_s ? u"uplimit"_s : u"downlimit"_s;
        // The whole list is compared, so the order of the selected fields is fixed as well as
        // their names; computed columns are not part of it.
        EXPECT_EQ(FieldNames(definition.results()),
                  (QStringList{u"id"_s, u"number"_s, u"name"_s, u"kcnumber"_s, limit, u"tznumber"_s}))
            << alarm.toStdString();
    }
    if (all.contains(u"库存盘点"_s)) {
        const Definition &stocktake = DefinitionOf(u"库存盘点"_s);
        bool store = false;
        QStringList flags;
        for (const ReadsetRow &row : stocktake.controls()) {
            // Stays true once a control on the store's name was found, wherever it stands.
            store = store || row.efname == u"store.name"_s;
            if (row.wobject == u"radiobutton"_s && row.efname == u"storegoods.ifcheck"_s)
                flags << row.content;
        }
        EXPECT_TRUE(store);
        // The mark for uncounted rows is one blank and not an empty text, so it also passes the
        // rule that a radio button compares a value.
        EXPECT_TRUE(flags.contains(u"√"_s) && flags.contains(u" "_s));
    }
    if (all.contains(u"镜架库存查询"_s)) {
        const ReadsetRow *brand = DefinitionOf(u"镜架库存查询"_s).control(u"品名"_s);
        ASSERT_TRUE(brand);
        EXPECT_EQ(brand->efname, u"goods.pm"_s);
    }
    for (const QString &kind : {u"往来客商查询"_s, u"消费群查询"_s}) {
        const QString custom = client::CustomRowsName(kind);
        if (!HasResults(client::ConditionRowsName(kind)))
            continue;
        // The texts of the plain and the custom rows are put together, so it is enough if one of
        // them has the order; a name without rows adds nothing.
        const QString sort =
            all.value(kind).firstText(client::kSortRows) + all.value(custom).firstText(client::kSortRows);
        EXPECT_TRUE(sort.contains(u"order by customer.number"_s)) << kind.toStdString();
    }
    if (all.contains(u"消费群查询"_s)) {
        const Definition &group = DefinitionOf(u"消费群查询"_s);
        const QString text = group.tables() + u' ' + group.fragmentTexts().join(u' ');
        // Counts parentheses over tables and fragments: "(select a from b where (c=1)" has two
        // opening and one closing, so it is open and the run has to close it.
        const bool open = text.count(u'(') > text.count(u')');
        EXPECT_TRUE(open || text.contains(u"ifrollback"_s))
            << "the run's \")\" closes the subquery, or a fragment does";
    }
}

// Each document kind's definition runs on an empty account set in every mode
// it offers, every control empty: the plain text, the custom text without a
// condition and the by-class texts of a class.

const QStringList &DocumentKindNames()
{
    // Written out and not derived from the shipped rows, so a kind whose rows have vanished fails
    // the run test and is not silently left out.
    static const QStringList kinds =
        u"进货查询 进货订单统计 进货流水帐查询 商品销售查询 客户销售查询 职员销售查询 仓库销售查询 品牌销售查询 "
        u"销售成本查询 "
        "销售订单统计 销售流水帐查询 销售日报查询 销售月报查询 商品调价查询 同价调拨查询 变价调拨查询 报损查询 "
        "报溢查询 "
        "赠送查询 获赠查询 拆装/生产查询 借进查询 借进还出查询 借进转进货查询 借出查询 借出还回查询 借转销售查询 "
        "借进商品查询 借出商品查询 镜片销售查询 隐形眼镜销售查询 镜片进货查询 隐形眼镜进货查询 配镜记录查询"_s.split(
            u' ');
    return kinds;
}

// "select" with the selected columns, the tables and the fragments of `source`.
QString SelectText(const QList<ReadsetRow> &results, const Definition &source)
{
    // Columns and source are passed separately because a by-class run takes its columns from one
    // definition and its tables and conditions from another.
    QStringList select;
    for (const ReadsetRow &row : results)
        if (!row.computed())
            select << row.efname;
    // One call with three arguments replaces all places in a single pass; chained calls would look
    // for place markers again in SQL already inserted, where a pattern may hold a percent sign.
    return u"select %1 from %2 %3"_s.arg(select.join(u','), source.tables(), source.fragmentTexts().join(u' '));
}

// Adds the condition at the very end, after "and" if the text already has a "where", otherwise
// after "where". The text must therefore not yet have a grouping or an order.
QString Joined(const QString &text, const QString &condition)
{
    return text + (client::ContainsOutsideLiterals(text, u"where") ? u" and "_s : u" where "_s) + condition;
}

QString ClassClause(const QString &kind)
{
    const QString column = kind == u"客户销售查询"_s ? u"customer.class"_s : u"goods.class"_s;
    // Matches the class itself and those below it: /饮料 and /饮料/茶, but not /饮料机, because the
    // pattern keeps the slash before its wildcard.
    return u"(%1='/饮料' or %1 like '/饮料/%')"_s.arg(column);
}

// Runs once per engine, as a text that one database accepts may be refused by the other.
class DocumentKindRunTest : public testing::TestWithParam<db::Engine>
{};

TEST_P(DocumentKindRunTest, EveryModeRunsOnAnEmptyAccountSet)
{
    KALVO_REQUIRE_ENGINE(GetParam());
    test::ScratchDatabase scratch(GetParam());
    // Declared after the scratch database, so the connection is destroyed before it.
    auto c = scratch.connect();
    // The definitions need the account set's tables; without them every query would fail for a
    // missing table and say nothing about its text.
    server::FillNewAccountSet(*c);
    // Expects and does not assert, so one broken definition does not hide the others; the message
    // names the rows and the whole SQL.
    const auto run = [&](const QString &rname, const QString &sql) {
        EXPECT_NO_THROW(c->query(sql)) << rname.toStdString() << ": " << sql.toStdString();
    };
    for (const QString &kind : DocumentKindNames()) {
        const Definition &common = DefinitionOf(kind);
        ASSERT_FALSE(common.results().isEmpty()) << kind.toStdString();
        // Grouping and order come after all conditions, so they are added last; a definition
        // without them adds only blanks.
        const auto tail = [](const Definition &d) {
            return u" %1 %2"_s.arg(d.firstText(client::kGroupRows), d.firstText(client::kSortRows));
        };
        run(kind, SelectText(common.results(), common) + tail(common));
        const QString customName = client::CustomRowsName(kind);
        const Definition &custom = DefinitionOf(customName);
        // Checked both ways: a custom tab without rows fails, and so do custom rows for a kind
        // that has no such tab.
        EXPECT_EQ(!custom.isEmpty(), client::QueryKindNamed(kind).customTab) << kind.toStdString();
        if (!custom.isEmpty())
            run(customName, SelectText(custom.results(), custom) + tail(custom));
        const QString byClassName = client::ByClassRowsName(kind);
        const QList<ReadsetRow> byClass = DefinitionOf(byClassName).results();
        // The by-class rows must agree with the kind's `commonByClass` flag in the same way.
        EXPECT_EQ(!byClass.isEmpty(), client::QueryKindNamed(kind).commonByClass) << kind.toStdString();
        if (byClass.isEmpty())
            continue;
        // tail() is left out, since the class condition has to follow the fragments directly.
        run(byClassName, Joined(SelectText(byClass, common), ClassClause(kind)));
        // The same columns over the custom rows' tables and conditions, so a kind with by-class
        // rows needs custom rows too. With the grouping an empty set gives no row, where sums
        // without one would give a single row of nulls.
        run(byClassName, Joined(SelectText(byClass, custom), ClassClause(kind)) + u" group by maincheck.ifrollback"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentKindRunTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace query_definitions_rules_test
