/*
 * Builds the SQL of the lists from two sources: the layout rows read from `writeset` and a fixed
 * table of rules per kind. ReadRecordListLayout comes first; ShowQuery and SearchQuery then
 * combine the layout's select list and joins with the rule's filter and order into a ListQuery,
 * whose text() is the statement. Conditions and orders are written bare and pass through inList,
 * which qualifies them when the list has joins. The rate and label statements reuse the parts of a
 * finished search.
 */
#include "client/masterdata/list_query.h"

#include "client/masterdata/choose_query.h"
#include "client/shell/pay_entry.h"
#include "client/core/sql_text.h"
#include "common/decimal_text.h"
#include "platform/db/connection.h"

#include <QSet>

namespace kalvo::client {
namespace {

using namespace Qt::StringLiterals;

const QString kPartnerOrder = u"order by number,name"_s;
const QString kGoodsOrder = u"order by goods.number,goods.name"_s;
const QString kCaseKind = u"客户病历录入"_s;

// One kind of the lists: its own filter (before the search answers, or for
// goods after them), its order at show and after a search, whether it is
// listed at show and its search mode.
struct KindRule {
    QString kind;
    QString filter;
    bool filterFirst = true;
    QString showOrder;
    QString searchOrder;
    bool listed = true;
    QString searchMode;
};

// The word may stand anywhere in the class path, while GoodsClass ties its prefix to the start.
KindRule Partner(const QString &kind, const QString &word, bool listed)
{
    return {kind, u"class like '%"_s + word + u"%'"_s, true, kPartnerOrder, kPartnerOrder, listed, u"客商查询"_s};
}

KindRule Subject(const QString &kind, const QString &total)
{
    return {kind, u"class like '%"_s + total + u"%'"_s, true, kPartnerOrder, kPartnerOrder, true, u"科目查询"_s};
}

// The filter goes after the search answers, and the list waits for a search unless `listed` is
// set.
KindRule Goods(const QString &kind, const QString &filter, bool listed = false)
{
    return {kind, filter, false, kGoodsOrder, kGoodsOrder, listed, u"商品查询"_s};
}

QString GoodsClass(const QString &prefix)
{
    return u"class like '/"_s + prefix + u"%'"_s;
}

// The braced entries are positional and follow the field order of KindRule. "商品录入" is spelled out
// because its order at show differs from the one after a search, which Goods() would make equal.
const QList<KindRule> &KindRules()
{
    static const QList<KindRule> rules = {
        Partner(u"零售客户录入"_s, u"零售客户"_s, false),
        Partner(u"批发客户录入"_s, u"批发客户"_s, true),
        Partner(u"供货商录入"_s, u"供货商"_s, true),
        {u"员工录入"_s, {}, true, {}, kPartnerOrder, true, u"员工查询"_s},
        {u"分店仓库录入"_s, {}, true, {}, {}, true, {}},
        {u"科目录入"_s, {}, true, u"order by number,class"_s, u"order by number,class"_s, true, u"科目查询"_s},
        Subject(u"银行帐户录入"_s, u"银行存款合计"_s),
        Subject(u"费用类型录入"_s, u"费用合计"_s),
        Subject(u"其它收入录入"_s, u"其它收入合计"_s),
        Subject(u"固定资产录入"_s, u"固定资产合计"_s),
        {u"商品录入"_s, {}, false, kGoodsOrder, kPartnerOrder, false, u"商品查询"_s},
        Goods(u"镜片录入"_s, GoodsClass(u"镜片"_s)),
        Goods(u"镜架录入"_s, GoodsClass(u"镜架"_s)),
        Goods(u"隐形眼镜录入"_s, GoodsClass(u"隐形眼镜"_s)),
        Goods(u"设备录入"_s, GoodsClass(u"设备"_s)),
        Goods(u"其它商品录入"_s, u"class not like '/镜片%' and class not like '/镜架%' and class not like '/设备%' and "
                                 "class not like '/隐形眼镜%' and class not like '/服务项目%'"_s),
        Goods(u"服务项目录入"_s, GoodsClass(u"服务项目"_s), true),
        {kCaseKind, {}, true, u"order by jcrq"_s, {}, true, {}},
        {kPayMode, {}, true, {}, {}, true, {}},
    };
    return rules;
}

const KindRule &RuleOf(const QString &kind)
{
    // A kind without a rule gets the defaults: no filter, no order, no search mode, but listed at
    // show. It is static because a reference to it is returned.
    static const KindRule unknown;
    for (const KindRule &rule : KindRules())
        if (rule.kind == kind)
            return rule;
    return unknown;
}

bool IsWordStart(QChar c)
{
    // Letters of any script count, so a Chinese column name is one word as well.
    return c.isLetter() || c == u'_';
}

bool IsWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The SQL words the lists' conditions and orders use.
bool IsSqlWord(const QString &word)
{
    // A word missing here is taken for a column and gets the table's name in front, so a rule or
    // an answer that uses another keyword needs it added.
    static const QSet<QString> words = {u"and"_s, u"or"_s,    u"not"_s,    u"like"_s, u"is"_s,   u"null"_s,
                                        u"in"_s,  u"by"_s,    u"order"_s,  u"desc"_s, u"asc"_s,  u"between"_s,
                                        u"as"_s,  u"where"_s, u"escape"_s, u"true"_s, u"false"_s};
    return words.contains(word.toLower());
}

// A plain column name (no table, no expression).
bool IsBareName(const QString &name)
{
    // `number` passes; `goods.number` and `a+b` fail at the dot and the plus, so an expression in
    // the layout is left as written.
    if (name.isEmpty() || !IsWordStart(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), IsWordPart);
}

// The alias of each joined table: the table's name, a number after it when
// the same table is joined again for another key.
struct Join {
    QString table;
    QString alias;
    QString key;
    QString refKey;
};

QList<Join> JoinsOf(const QList<LayoutRow> &columns)
{
    QList<Join> joins;
    for (const LayoutRow &row : columns) {
        if (!row.hasTriple() || row.etname.isEmpty())
            continue;
        // Two columns that look up the same table by the same key share one join, which takes its
        // reference key from the first of them.
        const auto same = [&](const Join &join) { return join.table == row.etname && join.key == row.keyField(); };
        if (std::any_of(joins.begin(), joins.end(), same))
            continue;
        const auto uses =
            std::count_if(joins.begin(), joins.end(), [&](const Join &join) { return join.table == row.etname; });
        // The first join of a table T is named T, the next one by another key T2, then T3, so each
        // lookup keeps its own row of T.
        joins.append(
            {row.etname, uses ? row.etname + QString::number(uses + 1) : row.etname, row.keyField(), row.idField()});
    }
    return joins;
}

QString JoinAlias(const QList<Join> &joins, const LayoutRow &row)
{
    // Compares the same pair of table and key by which JoinsOf merges rows, so a merged column
    // finds the shared alias.
    for (const Join &join : joins)
        if (join.table == row.etname && join.key == row.keyField())
            return join.alias;
    return {};
}

QString CaseCustomerId(const QString &customerInfo)
{
    // "12:A3:name" gives 12. The number is written out anew, so no other part of the text reaches
    // the condition.
    const std::optional<qint64> id = IdIn(customerInfo.section(u':', 0, 0));
    return id ? QString::number(*id) : QString();
}

} // namespace

bool RecordListLayout::joined() const
{
    return !JoinsOf(columns).isEmpty();
}

QString RecordListLayout::selectList() const
{
    // Every layout row gives one entry, in order, because the grid finds its fields by position. A
    // joined column is prefixed by its alias; a plain one gets the main table's name if the list
    // has joins.
    const QList<Join> joins = JoinsOf(columns);
    QStringList list;
    for (const LayoutRow &row : columns) {
        const QString alias = JoinAlias(joins, row);
        if (!alias.isEmpty())
            list << alias + u'.' + row.displayField();
        else if (row.hasTriple())
            list << row.displayField();
        else
            list << (!joins.isEmpty() && IsBareName(row.efname) ? mainTable + u'.' + row.efname : row.efname);
    }
    return list.join(u',');
}

QString RecordListLayout::fromText() const
{
    QString from = mainTable;
    for (const Join &join : JoinsOf(columns)) {
        // The alias is written out when it differs from the table, as in " left join T T2 on
        // T2.id=main.key".
        const QString named = join.alias == join.table ? join.table : join.table + u' ' + join.alias;
        from +=
            u" left join "_s + named + u" on "_s + join.alias + u'.' + join.refKey + u'=' + mainTable + u'.' + join.key;
    }
    return from;
}

QList<ListGridColumn> RecordListLayout::gridColumns() const
{
    QList<ListGridColumn> shown;
    for (const LayoutRow &row : columns)
        if (row.ord > 0)
            shown.append({row.cfname, row.width});
    return shown;
}

QString RecordListLayout::inList(const QString &text) const
{
    // Both the conditions and the orders have to go through here, or a name found in two joined
    // tables would be ambiguous.
    return joined() ? QualifyColumns(text, mainTable) : text;
}

RecordListLayout ReadRecordListLayout(db::Connection &health, const QString &kind)
{
    RecordListLayout layout;
    const db::RowSet tables =
        health.query(u"SELECT etname FROM writeset WHERE wname = ? AND setname = '主表名'"_s, {kind});
    if (!tables.isEmpty())
        layout.mainTable = tables.first().text(u"etname");
    // Sorting by `ord` puts the id's row first, which makes it field 0 of each record.
    const db::RowSet rows = health.query(
        u"SELECT * FROM writeset WHERE wname = ? AND setname = '主表字段' AND ifw = 'true' ORDER BY ord, id"_s, {kind});
    for (const db::Row &row : rows)
        layout.columns.append(LayoutRow::FromRow(row));
    return layout;
}

QString ListQuery::condition() const
{
    // The leading space lets the result follow a table name directly, here and in LoyaltyRateSql.
    return conditions.isEmpty() ? QString() : u" where "_s + conditions.join(u" and "_s);
}

QString ListQuery::text() const
{
    return u"select "_s + select + u" from "_s + from + condition() + (order.isEmpty() ? QString() : u' ' + order);
}

bool ListedAtShow(const QString &kind)
{
    return RuleOf(kind).listed;
}

QString SearchMode(const QString &kind)
{
    return RuleOf(kind).searchMode;
}

std::optional<ListQuery> ShowQuery(const RecordListLayout &layout, const ListInput &input)
{
    const KindRule &rule = RuleOf(input.kind);
    QStringList conditions;
    if (!rule.filter.isEmpty())
        conditions << rule.filter;
    if (input.kind == kCaseKind) {
        const QString customer = CaseCustomerId(input.customerInfo);
        // Without a customer no query is made, since dropping the condition would list the records
        // of all customers.
        if (customer.isEmpty())
            return std::nullopt;
        conditions << u"customerid="_s + customer;
    }
    if (input.kind == kPayMode)
        conditions << u"nf="_s + SqlText(input.payYear) << u"yf="_s + SqlText(input.payMonth);
    ListQuery query{layout.selectList(), layout.fromText(), {}, layout.inList(rule.showOrder)};
    // Qualifying comes last, so the customer and payroll conditions added above are covered along
    // with the rule's filter.
    for (const QString &condition : conditions)
        query.conditions << layout.inList(condition);
    return query;
}

ListQuery SearchQuery(const RecordListLayout &layout, const QString &kind, const QStringList &answers)
{
    const KindRule &rule = RuleOf(kind);
    QStringList conditions = answers;
    // `answers` was copied, so the filter goes into this query alone and the caller's list can
    // serve again.
    if (!rule.filter.isEmpty())
        rule.filterFirst ? conditions.prepend(rule.filter) : conditions.append(rule.filter);
    ListQuery query{layout.selectList(), layout.fromText(), {}, layout.inList(rule.searchOrder)};
    for (const QString &condition : conditions)
        query.conditions << layout.inList(condition);
    return query;
}

QString RecordSql(const RecordListLayout &layout, const QString &id)
{
    const std::optional<qint64> record = IdIn(id);
    if (!record)
        return {};
    // The id is qualified by hand, which holds with and without joins. The kind's filter is left
    // out: the record is found by its id whatever its class is.
    return u"select "_s + layout.selectList() + u" from "_s + layout.fromText() + u" where "_s + layout.mainTable +
           u".id="_s + QString::number(*record);
}

QString LoyaltyRateSql(const ListQuery &search, double rate)
{
    // Takes the conditions without the joins of the search, so they may name columns of `goods`
    // alone. A search without conditions gives no where clause and the rate goes to all goods.
    return u"update goods set jfl="_s + PlainDecimalText(rate) + search.condition();
}

QString SearchedGoodsSql(const ListQuery &search)
{
    // Keeps the joins so that the conditions and the order still resolve, and selects `goods.*` so
    // that the joined tables add no columns.
    return ListQuery{u"goods.*"_s, search.from, search.conditions, search.order}.text();
}

QString QualifyColumns(const QString &text, const QString &table)
{
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'\'') { // a literal, its doubled quotes inside
            qsizetype end = i + 1;
            // A doubled quote is stepped over as a pair: in 'a''b' the scan goes from the second
            // quote to b and ends at the last one. A literal that is never closed runs to the end
            // of the text.
            while (end < text.size() && !(text[end] == u'\'' && (end + 1 >= text.size() || text[end + 1] != u'\'')))
                end += text[end] == u'\'' ? 2 : 1;
            out += text.mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        if (!IsWordStart(c) && !c.isDigit()) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        // A number takes its dots and letters along, so 1.5 or 1e5 stays one piece and no part of
        // it is read as a name.
        while (end < text.size() && (IsWordPart(text[end]) || (c.isDigit() && text[end] == u'.')))
            ++end;
        const QString word = text.mid(i, end - i);
        // A dot on either side counts, so neither `goods` nor `name` in "goods.name" gets a
        // prefix.
        const bool qualified = (i > 0 && text[i - 1] == u'.') || (end < text.size() && text[end] == u'.');
        // The parenthesis has to follow directly; the `in` of "in (1,2)" is kept by the word list
        // instead.
        const bool called = end < text.size() && text[end] == u'(';
        if (IsWordStart(c) && !qualified && !called && !IsSqlWord(word))
            out += table + u'.';
        out += word;
        i = end;
    }
    return out;
}

} // namespace kalvo::client
