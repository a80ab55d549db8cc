/*
 * Builds the SQL of a common query from definition rows and control values, leaving the sending to
 * the caller. BuildCommonQueryText writes the select and from parts, passes the condition rows in
 * order through a ConditionReader and adds the closing conditions. It then keeps that text as
 * currentSql before grouping, ordering or an alarm rewrite can follow. The steps share one
 * QueryText and one CommonQueryText, and the first refusal ends the build. For the by-class mode,
 * ClassQueryText later narrows currentSql to one class.
 */
#include "client/query/common_query_text.h"

#include "client/query/eyewear_grids.h"
#include "client/query/query_kinds.h"
#include "client/query/query_lookups.h"
#include "client/query/query_text.h"
#include "client/query/sql_words.h"
#include "client/core/login_state.h"
#include "client/core/number_check.h"
#include "client/core/record_checks.h"
#include "client/core/sql_text.h"
#include "common/split_text.h"
#include "common/wire_number.h"
#include "platform/db/column.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Both a valid comparison and the mark by which joinChoice finds the radio group in the text.
// While no radio is checked, the group accepts only a row holding this very word.
const QString kPlaceholder = u"='truth'"_s;
// These two must equal the stored captions character by character, full-width signs included, or
// the rows are read as ordinary conditions.
const QString kCommissionTask = u"提成计算公式：（营业员销售额－任务额"_s;
const QString kCommissionRate = u"）*提成比例(%)"_s;

// Turns the condition rows into the text, row by row.
class ConditionReader
{
public:
    // Keeps references only, so the input, lookups, text and output must outlive the reader.
    ConditionReader(const CommonQueryInput &input, QueryLookups &lookups, QueryText &text, CommonQueryText &out)
        : input_(input), lookups_(lookups), text_(text), out_(out)
    {}

    // False when the run must stop (out_.refusal says why).
    bool read(const ReadsetRow &row)
    {
        // A row with fixed text goes in as it stands, without a look at any control. It brings its
        // own "and" or bracket, as only a space is put before it.
        if (!row.qstring.isEmpty()) {
            text_.append(u' ' + row.qstring);
            return true;
        }
        // No value differs from an empty one: here the row is passed over and its stored content
        // stays, while an empty value below clears it.
        const std::optional<QString> value = input_.conditionValue(row.ord);
        if (!value)
            return true;
        // Tested before the empty check, because an empty commission figure counts as 0 instead of
        // being left out.
        if (row.cfname == kCommissionTask || row.cfname == kCommissionRate)
            return readCommission(row, *value);
        if (value->isEmpty()) {
            store(row, {}, row.etname);
            return true;
        }
        if (row.cfname == u"起始日期"_s || row.cfname == u"终止日期"_s)
            return readDate(row, *value);
        if (row.wobject == u"checkbox"_s)
            readCheckBox(row, *value == u"true"_s);
        else if (row.wobject == u"radiobutton"_s)
            readRadioButton(row, *value == u"true"_s);
        else
            readEdit(row, *value);
        return true;
    }

private:
    void store(const ReadsetRow &row, const QString &content, const QString &etname)
    {
        KeepConditionChange(out_.changes, row, content, etname);
    }

    // Adds nothing to the query: the figure goes to the output for later use and to the changes. A
    // text that is not a number stops the run with the focus on this row.
    bool readCommission(const ReadsetRow &row, const QString &text)
    {
        const QString value = text.isEmpty() ? u"0"_s : text;
        if (!IsDecimalNumber(value)) {
            out_.refusal = QueryRefusal{u"请输入数字。"_s, row.ord};
            return false;
        }
        (row.cfname == kCommissionTask ? out_.commissionTask : out_.commissionRate) = value;
        store(row, value, row.etname);
        return true;
    }

    bool readDate(const ReadsetRow &row, const QString &date)
    {
        // The assignment is intended: the refusal is stored and tested in one step, and an
        // accepted date leaves it empty.
        if ((out_.refusal = DateConditionRefusal(row, date)))
            return false;
        // Both ends are inclusive, so the same start and end date select that one day.
        const QString comparison = row.cfname == u"起始日期"_s ? u">="_s : u"<="_s;
        text_.appendCondition(row.efname + comparison + SqlText(date));
        store(row, date, row.etname);
        return true;
    }

    void readCheckBox(const ReadsetRow &row, bool checked)
    {
        if (checked)
            text_.appendCondition(row.efname + u'=' + SqlText(row.content));
        // For a check box the content is the value compared with, so it stays unchanged, and the
        // checked state is stored in etname. Radio buttons are stored the same way.
        store(row, row.content, checked ? u"true"_s : u"false"_s);
    }

    void readRadioButton(const ReadsetRow &row, bool checked)
    {
        store(row, row.content, checked ? u"true"_s : u"false"_s);
        // For these kinds only the one overdue radio adds a condition: a due date that is filled
        // in and earlier than the work date. The return keeps the other radios from adding any.
        if (QueryKindNamed(input_.kind).overdueChoice) {
            if (checked && row.cfname == u"只显示超期应收单据"_s)
                text_.appendCondition(u"maincheck.ysrq<>'' and maincheck.ysrq<"_s + SqlText(input_.workDate));
            return;
        }
        // The column whose checked radios join the placeholder group.
        const QString &column = QueryKindNamed(input_.kind).radioColumn;
        // The first radio row opens the group and later ones find it in the text, so it is added
        // once, even when the radio itself is not checked.
        if (!column.isEmpty() && !ContainsOutsideLiterals(text_.text(), QString(column + kPlaceholder)))
            text_.appendCondition(u'(' + column + kPlaceholder + u')');
        if (checked)
            joinChoice(row.efname + u'=' + SqlText(row.content));
    }

    // A checked choice joins the placeholder group, or the bracket the text
    // ends with, or opens a bracket of its own.
    void joinChoice(const QString &comparison)
    {
        // With a placeholder, checking a and then b turns (c='truth') into (c='truth' or c='a')
        // and then (c='truth' or c='b' or c='a'). The new choice goes in directly behind the
        // placeholder, which keeps it inside the bracket.
        const qsizetype placeholder = IndexOutsideLiterals(text_.text(), kPlaceholder);
        if (!text_.hasWhere()) {
            text_.append(u" where ("_s + comparison + u')');
        } else if (placeholder >= 0) {
            text_.insert(placeholder + kPlaceholder.size(), u" or "_s + comparison);
        } else if (text_.endsWithBracket()) {
            // Turns "and (c='a')" into "and (c='a' or c='b')". Whatever bracket ends the text is
            // the one reopened, so the order of the rows decides which choices are joined.
            text_.dropClosingBracket();
            text_.append(u" or "_s + comparison + u')');
        } else {
            text_.append(u" and ("_s + comparison + u')');
        }
    }

    // An edit: a part of the column's text, the lens kinds' exact value, or
    // for "a,b,c" the value of column c of the `etname` row whose a is the
    // text, compared with b (no such row: nothing matches).
    void readEdit(const ReadsetRow &row, const QString &text)
    {
        const QStringList items = SplitText(row.efname, u","_s);
        if (items.size() == 3) {
            // With efname "name,t.cid,id" and the text X, the row of table etname whose name is X
            // is looked up; if its id is 7, the condition is t.cid=7. The false condition 1=0
            // keeps an unknown name from widening the result.
            const std::optional<QVariant> found = lookups_.lookUp(row.etname, items[0], text, items[2]);
            text_.appendCondition(found ? items[1] + u'=' + SqlValue(*found) : u"1=0"_s);
        } else if (IsLensKind(input_.kind)) {
            text_.appendCondition(row.efname + u'=' + SqlText(text));
        } else {
            text_.appendCondition(row.efname + u" like "_s + SqlText(u'%' + text + u'%'));
        }
        store(row, text, row.etname);
    }

    const CommonQueryInput &input_;
    QueryLookups &lookups_;
    QueryText &text_;
    CommonQueryText &out_;
};

// The conditions that follow the rows: the class filter, reversed documents,
// the open subquery of 消费群查询 and the operator's limits.
void AppendClosingConditions(QueryText &text, const CommonQueryInput &input, QueryLookups &lookups)
{
    if (!input.classFilter.isEmpty())
        text.appendCondition(input.classFilter);
    const QueryKind &kind = QueryKindNamed(input.kind);
    if (kind.reversals && !input.showReversed)
        text.appendCondition(u"maincheck.ifrollback='false'"_s);
    // Comes before the operator's limits, so that with the subquery closed they apply to the outer
    // query. The bracket is left out when the text already names ifrollback outside a literal.
    if (kind.closesSubquery && !ContainsOutsideLiterals(text.text(), u"ifrollback"))
        text.append(u")"_s);
    AppendOperatorLimits(text, input.kind, input.operatorName, lookups);
}

// The store chosen in the condition row on `store.name`, as this run left it.
QString ChosenStore(const CommonQueryInput &input, const QList<ConditionChange> &changes, int *tag)
{
    for (const ReadsetRow &row : input.conditions) {
        if (row.efname != u"store.name"_s)
            continue;
        *tag = row.ord;
        // The row still holds the content from before this run. A change recorded for it is newer
        // and wins; without one the stored content still stands.
        QString store = row.content;
        for (const ConditionChange &change : changes)
            if (change.rowId == row.id)
                store = change.content;
        return store;
    }
    return {};
}

// The alarm kinds select their own columns over the kind's from list and
// conditions: without a store every store's stock against the goods' limit,
// with one each stock row against its own limit.
QString AlarmText(StockAlarm alarm, const QString &text, bool oneStore)
{
    // Everything before the first "from" is dropped, select list included. What is added below
    // begins with "and", so the text must have a where clause and end in its conditions, with no
    // grouping or ordering behind them.
    const QString from = text.mid(IndexOutsideLiterals(text, u"from"));
    const bool upper = alarm == StockAlarm::Upper;
    const QString limit = upper ? u"uplimit"_s : u"downlimit"_s;
    if (oneStore) {
        // Turned round for the lower alarm so that the figure comes out positive for the rows
        // selected: stock 130 over a limit of 100 gives 30, stock 5 under a limit of 20 gives 15.
        const QString excess =
            upper ? u"storegoods.kcnumber-storegoods.uplimit"_s : u"storegoods.downlimit-storegoods.kcnumber"_s;
        return u"select goods.id,goods.number,goods.name,storegoods.kcnumber as kcnumber,storegoods."_s + limit +
               u",("_s + excess + u") as tznumber\n"_s + from + u" and storegoods."_s + limit +
               u" is not null and storegoods."_s + limit + u"<>0 and storegoods.kcnumber"_s + (upper ? u'>' : u'<') +
               u"storegoods."_s + limit + u'\n';
    }
    const QString excess =
        upper ? u"sum(storegoods.kcnumber)-goods.uplimit"_s : u"goods.downlimit-sum(storegoods.kcnumber)"_s;
    // The goods' limit is repeated on each joined stock row, so its sum divided by the row count
    // gives it back: three stores with a limit of 50 make 150/3 = 50, which is compared with the
    // summed stock.
    return u"select goods.id,goods.number,goods.name,sum(storegoods.kcnumber) as kcnumber,goods."_s + limit + u",("_s +
           excess + u") as tznumber\n"_s + from + u" and goods."_s + limit + u" is not null and goods."_s + limit +
           u"<>0 group by goods.id,goods.number,goods.name,goods."_s + limit + u" having sum(storegoods.kcnumber)"_s +
           (upper ? u'>' : u'<') + u"sum(goods."_s + limit + u")/count(*)\n"_s;
}

// The ordinary mode's grouping, ordering and per-kind text; false when the
// query must not be sent.
bool FinishOrdinaryText(QueryText &text, const CommonQueryInput &input, CommonQueryText &out)
{
    const QueryKind &kind = QueryKindNamed(input.kind);
    // SQL fixes this order: grouping, having, then ordering.
    if (!input.grouping.isEmpty())
        text.append(u' ' + input.grouping);
    if (!kind.having.isEmpty())
        text.append(u" having "_s + kind.having);
    // Kinds sorted locally are sent without the ordering, which the run applies to the fetched
    // rows.
    if (!kind.sortedLocally() && !input.ordering.isEmpty())
        text.append(u' ' + input.ordering);
    // Stays 0 when no condition row is on store.name, and the refusal then moves no focus.
    int storeTag = 0;
    const QString store = ChosenStore(input, out.changes, &storeTag);
    if (kind.storeRequired && store.isEmpty()) {
        out.refusal = QueryRefusal{u"请选择分店仓库。"_s, storeTag};
        return false;
    }
    // Replaces only the text to be sent; currentSql was taken earlier and keeps the kind's own
    // select list.
    if (kind.alarm != StockAlarm::None)
        text = QueryText(AlarmText(kind.alarm, text.text(), !store.isEmpty()));
    return true;
}

} // namespace

void KeepConditionChange(QList<ConditionChange> &changes, const ReadsetRow &row, const QString &content,
                         const QString &etname)
{
    // Only a difference from the stored row is recorded, so unchanged conditions cause no write.
    if (content != row.content || etname != row.etname)
        changes << ConditionChange{row.id, content, etname};
}

std::optional<QueryRefusal> DateConditionRefusal(const ReadsetRow &row, const QString &date)
{
    const QString refusal = DateRefusal(date, false);
    if (refusal.isEmpty())
        return std::nullopt;
    return QueryRefusal{refusal, row.ord};
}

QString SqlValue(const QVariant &value)
{
    // Integers and floats are written bare and everything else as quoted text, so that the
    // comparison suits the type of the looked-up column.
    switch (db::ColumnTypeOf(value.metaType())) {
    case db::ColumnType::Integer: return QString::number(value.toLongLong());
    case db::ColumnType::Float: return FormatWireNumber(value.toDouble());
    default: return SqlText(value.toString());
    }
}

void AppendOperatorLimits(QueryText &text, const QString &kind, const QString &operatorName, QueryLookups &lookups)
{
    const LimitedBy limitedBy = QueryKindNamed(kind).limitedBy;
    // Leaves before the lookup, so the super user and kinds without limits cost no query.
    if (operatorName == kSuperUser || limitedBy == LimitedBy::None)
        return;
    const OperatorLimits limits = lookups.operatorLimits(operatorName);
    if (!limits.store.isEmpty())
        text.appendCondition(u"store.name="_s + SqlText(limits.store));
    // The operator's setting lacks the ending that document types carry, so 单 is added before the
    // comparison.
    if (!limits.sell.isEmpty() && limitedBy == LimitedBy::StoreAndSale)
        text.appendCondition(u"maincheck.djtype="_s + SqlText(limits.sell + u'单'));
}

CommonQueryText BuildCommonQueryText(const CommonQueryInput &input, QueryLookups &lookups)
{
    CommonQueryText out;
    QueryText text;
    text.append(u"select "_s);
    text.append(input.selectList);
    text.append(u" from "_s);
    text.append(input.tables.join(u','));
    ConditionReader reader(input, lookups, text, out);
    for (const ReadsetRow &row : input.conditions)
        if (!reader.read(row))
            return out;
    AppendClosingConditions(text, input, lookups);
    // Taken before any grouping or ordering, because ClassQueryText appends further conditions to
    // it.
    out.currentSql = text.text();
    if (!input.byClass && !FinishOrdinaryText(text, input, out))
        return out;
    out.text = text.text();
    return out;
}

QString ClassQueryText(const QString &kind, const QString &currentSql, const QString &path, bool subclasses)
{
    const QString column = QueryKindNamed(kind).classTree == kPartnerTree ? u"customer.class"_s : u"goods.class"_s;
    QueryText text(currentSql);
    const QString equal = column + u'=' + SqlText(path);
    // The slash before the percent sign keeps siblings out: for A/B the pattern A/B/% matches
    // A/B/C but not A/BC, and the equality adds A/B itself.
    if (subclasses)
        text.appendCondition(u'(' + equal + u" or "_s + column + u" like "_s + SqlText(path + u"/%"_s) + u')');
    else
        text.appendCondition(equal);
    return text.text();
}

} // namespace kalvo::client
