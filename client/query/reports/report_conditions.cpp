/*
 * Turns the stored condition rows of a query kind into SQL conditions on a statement. The builder
 * works apart from the window: it gets control values through a callback, and collects remembered
 * values and a possible refusal in its result. The window-side function at the end supplies its
 * input, stores the changes and shows the refusal. Rows must be read in stored order, since each
 * piece is placed according to the text built so far.
 */
#include "client/query/reports/report_conditions.h"

#include "client/query/query_context.h"
#include "client/query/query_lookups.h"
#include "client/query/query_text.h"
#include "client/query/query_view.h"
#include "client/query/sql_words.h"
#include "client/core/sql_text.h"
#include "common/split_text.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kTypeBracket = u"maincheck.djtype='truth'"_s;
// Has to stay the tail of kTypeBracket: a ticked box finds its insertion point by searching for
// this text.
const QString kPlaceholder = u"='truth'"_s;
const QString kStartDate = u"起始日期"_s;
const QString kEndDate = u"终止日期"_s;

class ReportConditionReader
{
public:
    ReportConditionReader(const ReportConditionInput &input, QueryLookups &lookups, ReportConditionText &out)
        : input_(input), lookups_(lookups), text_(input.text), out_(out)
    {}

    const QString &text() const { return text_.text(); }

    // False when the report must stop (out_.refusal says why).
    bool read(const ReadsetRow &row)
    {
        if (!row.qstring.isEmpty()) {
            text_.append(u' ' + row.qstring);
            return true;
        }
        // Left before its control is looked at, so this pass neither checks nor remembers the end
        // date.
        if (input_.beforeRange && row.cfname == kEndDate)
            return true;
        const std::optional<QString> value = input_.conditionValue(row.ord);
        if (!value)
            return true;
        const bool box = row.wobject == u"checkbox"_s || row.wobject == u"radiobutton"_s;
        if (input_.boxHandling && box) {
            readBox(row, *value == u"true"_s);
            return true;
        }
        if (value->isEmpty()) {
            store(row, {}, row.etname);
            if (input_.beforeRange && row.cfname == kStartDate)
                text_.appendCondition(row.efname + kPlaceholder);
            return true;
        }
        if (row.cfname == kStartDate || row.cfname == kEndDate)
            return readDate(row, *value);
        readEdit(row, *value);
        return true;
    }

private:
    void store(const ReadsetRow &row, const QString &content, const QString &etname)
    {
        KeepConditionChange(out_.changes, row, content, etname);
    }

    bool readDate(const ReadsetRow &row, const QString &date)
    {
        if ((out_.refusal = DateConditionRefusal(row, date)))
            return false;
        // With 2024-03-01 as the start, the range takes >='2024-03-01' and the rows before it
        // <'2024-03-01', so the two neither overlap nor leave a gap.
        const QString from = input_.beforeRange ? u"<"_s : u">="_s;
        const QString comparison = row.cfname == kStartDate ? from : u"<="_s;
        text_.appendCondition(row.efname + comparison + SqlText(date));
        store(row, date, row.etname);
        return true;
    }

    void readBox(const ReadsetRow &row, bool ticked)
    {
        // A box's state goes into etname, because content holds the value it compares with and
        // must survive.
        store(row, row.content, ticked ? u"true"_s : u"false"_s);
        const QString comparison = row.efname + u'=' + SqlText(row.content);
        if (row.wobject == u"radiobutton"_s) {
            if (ticked)
                text_.appendCondition(comparison);
            return;
        }
        // An unticked box opens the bracket too, so having no box ticked selects no document
        // rather than all of them. Searching outside literals keeps a typed value with the same
        // text from passing for the bracket.
        if (!ContainsOutsideLiterals(text_.text(), kTypeBracket))
            text_.appendCondition(u'(' + kTypeBracket + u')');
        // Goes inside the parentheses, so the "or" cannot loosen conditions joined with "and".
        // With efname maincheck.djtype and content A, the bracket becomes
        // (maincheck.djtype='truth' or maincheck.djtype='A').
        if (ticked)
            text_.insert(IndexOutsideLiterals(text_.text(), kPlaceholder) + kPlaceholder.size(),
                         u" or "_s + comparison);
    }

    void readEdit(const ReadsetRow &row, const QString &text)
    {
        const QStringList items = SplitText(row.efname, u","_s);
        if (items.size() == 3) {
            // An efname of "number,a.bid,id" with etname b searches b for the typed number and
            // compares a.bid with the id found. An unknown key adds 1=0, which empties the result
            // instead of dropping the condition.
            const std::optional<QVariant> found = lookups_.lookUp(row.etname, items[0], text, items[2]);
            text_.appendCondition(found ? items[1] + u'=' + SqlValue(*found) : u"1=0"_s);
        } else if (input_.exactColumns.contains(row.efname)) {
            text_.appendCondition(row.efname + u'=' + SqlText(text));
        } else {
            text_.appendCondition(row.efname + u" like "_s + SqlText(u'%' + text + u'%'));
        }
        store(row, text, row.etname);
    }

    const ReportConditionInput &input_;
    QueryLookups &lookups_;
    QueryText text_;
    ReportConditionText &out_;
};

} // namespace

ReportConditionText BuildReportConditions(const ReportConditionInput &input, QueryLookups &lookups)
{
    ReportConditionText out;
    ReportConditionReader reader(input, lookups, out);
    for (const ReadsetRow &row : input.conditions)
        if (!reader.read(row))
            return out;
    // Reached only without a refusal, so a refused result carries an empty text.
    out.text = reader.text();
    return out;
}

std::optional<QString> AppendReportConditions(QueryContext &context, QueryView &view, const QString &text,
                                              bool boxHandling, const QSet<QString> &exactColumns, bool beforeRange)
{
    ReportConditionInput input;
    input.text = text;
    input.conditions = StoredReadsetRows(context.health(), view.state().QueryKind, kConditionRows, true);
    input.conditionValue = [&view](int tag) { return view.ConditionValue(tag); };
    input.boxHandling = boxHandling;
    input.exactColumns = exactColumns;
    input.beforeRange = beforeRange;
    DataSetLookups lookups(context.dataSet(2));
    const ReportConditionText built = BuildReportConditions(input, lookups);
    // Stored before the refusal is shown, so values accepted ahead of the refused row are not
    // lost.
    for (const ConditionChange &change : built.changes)
        StoreConditionValue(context.health(), change.rowId, change.content, change.etname);
    if (built.refusal) {
        ui::ShowMessage(built.refusal->message);
        if (built.refusal->focusTag != 0)
            view.FocusCondition(built.refusal->focusTag);
        return std::nullopt;
    }
    return built.text;
}

} // namespace kalvo::client
