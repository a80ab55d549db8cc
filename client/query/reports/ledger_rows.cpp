/*
 * Lays the subject tree out as report rows in memory, from subjects and movements already read.
 * WalkClass visits a class, its own subjects and then its subclasses, and its callbacks decide
 * what a row holds: LedgerTreeRows makes a single list, BalanceSheetRows two columns side by side.
 * Amounts derived from other rows, such as profit and equity, are worked out after the walk
 * because they look up finished rows by name.
 */
#include "client/query/reports/ledger_rows.h"

#include "common/system_subjects.h"

#include <cmath>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kIncome = u"收入成果类"_s;
const QString kExpense = u"费用成本类"_s;

// The added slash stops a class from matching a sibling whose name merely begins the same: "/A/B"
// takes in "/A/B/C" but not "/A/BC".
bool InClassOrBelow(const LedgerSubject &subject, const QString &path)
{
    return subject.classPath == path || subject.classPath.contains(path + u'/');
}

QString ClassRowName(const ClassNode &node, int indent)
{
    const QString text = node.depth == 0 ? u"【"_s + node.name + u"】"_s : u"『"_s + node.name + u"』"_s;
    return QString(indent, u' ') + text;
}

// Class `index` of `tree` under `parentPath`: `onClass` with its path and row
// name, `onSubject` for each subject filed directly in it, then the subclasses
// three blanks further in.
template <typename OnClass, typename OnSubject>
void WalkClass(const QList<ClassNode> &tree, qsizetype index, const QString &parentPath, int indent,
               const QList<LedgerSubject> &subjects, const OnClass &onClass, const OnSubject &onSubject)
{
    // A walk starts with an empty parent, so paths begin with a slash, as in "/资产类". A subject's
    // classPath must be written the same way to be found.
    const QString path = parentPath + u'/' + tree[index].name;
    onClass(path, ClassRowName(tree[index], indent));
    // Subjects stand four blanks in from their class, subclasses three. BalanceSheetRows relies on
    // the four when it looks for the profit row.
    for (const LedgerSubject &subject : subjects)
        if (subject.classPath == path)
            onSubject(subject, QString(indent + 4, u' ') + subject.name);
    for (const qsizetype child : ChildClasses(tree, index))
        WalkClass(tree, child, path, indent + 3, subjects, onClass, onSubject);
}

double CumulativeOfClassesNaming(const QList<LedgerSubject> &subjects, const QString &text)
{
    double sum = 0;
    for (const LedgerSubject &subject : subjects)
        if (subject.classPath.contains(text))
            sum += subject.ljmoney;
    return sum;
}

// The right column fills the rows from the top, beside the left one, and
// grows the table only when it is the longer.
class BalanceColumns
{
public:
    // Always adds a new row, so the two sides line up from the top only if the left column is
    // complete before the right one starts.
    void appendLeft(std::optional<qint64> id, const QString &name, double money)
    {
        rows_.append({id, name, {}, money, {}});
    }
    // An empty name2 marks a free place. With three left rows, the first three calls fill those
    // and the fourth adds a row with a blank left side.
    void placeRight(std::optional<qint64> id, const QString &name, double money)
    {
        auto row = std::find_if(rows_.begin(), rows_.end(), [](const BalanceRow &r) { return r.name2.isEmpty(); });
        if (row == rows_.end())
            row = rows_.insert(rows_.end(), BalanceRow{});
        // A row has a single id: a subject placed on the right replaces the left one's, while a
        // class, which comes without an id, leaves it alone.
        if (id)
            row->id = id;
        row->name2 = name;
        row->ljmoney2 = money;
    }
    QList<BalanceRow> &rows() { return rows_; }

private:
    QList<BalanceRow> rows_;
};

} // namespace

// Rows follow the order of the tree, not that of `tops`. A class row sums its whole subtree afresh
// from the subjects, so a subject two levels down counts in both classes above it. Subjects
// without an entry in `movements` count as zero.
QList<LedgerRow> LedgerTreeRows(const QList<ClassNode> &tree, const QStringList &tops,
                                const QList<LedgerSubject> &subjects, const LedgerMovements &movements)
{
    QList<LedgerRow> rows;
    const auto onClass = [&](const QString &path, const QString &name) {
        // The prefix and path keep class ids apart from the plain numbers used as ids for
        // subjects.
        LedgerRow row{u"类别"_s + path, {}, name};
        for (const LedgerSubject &subject : subjects)
            if (InClassOrBelow(subject, path)) {
                row.bqmoney += movements.value(subject.id);
                row.ljmoney += subject.ljmoney;
                row.qcmoney += subject.qcmoney;
            }
        rows.append(row);
    };
    const auto onSubject = [&](const LedgerSubject &subject, const QString &name) {
        rows.append({QString::number(subject.id), subject.number, name, movements.value(subject.id), subject.ljmoney,
                     subject.qcmoney});
    };
    for (qsizetype i = 0; i < tree.size(); ++i)
        if (tops.contains(tree[i].name))
            WalkClass(tree, i, {}, 0, subjects, onClass, onSubject);
    return rows;
}

// Expects rows in LedgerTreeRows order, where a class precedes its subjects, so the first name
// containing the class text is the class total. Income of 500 and expense of 300 give 200; a class
// that is absent adds nothing. The opening amount qcmoney is not worked out.
LedgerRow ProfitRow(const QList<LedgerRow> &rows)
{
    LedgerRow profit{subject::kProfit, {}, u"【利润】"_s};
    const auto firstNaming = [&](const QString &text) {
        return std::find_if(rows.begin(), rows.end(), [&](const LedgerRow &row) { return row.name.contains(text); });
    };
    if (const auto income = firstNaming(kIncome); income != rows.end()) {
        profit.bqmoney += income->bqmoney;
        profit.ljmoney += income->ljmoney;
    }
    if (const auto expense = firstNaming(kExpense); expense != rows.end()) {
        profit.bqmoney -= expense->bqmoney;
        profit.ljmoney -= expense->ljmoney;
    }
    return profit;
}

QList<BalanceRow> BalanceSheetRows(const QList<ClassNode> &tree, const QList<LedgerSubject> &subjects)
{
    BalanceColumns columns;
    const auto classTotal = [&](const QString &path) {
        double sum = 0;
        for (const LedgerSubject &subject : subjects)
            if (InClassOrBelow(subject, path))
                sum += subject.ljmoney;
        return sum;
    };
    // Liabilities and equity share the right column, one below the other in tree order.
    for (qsizetype i = 0; i < tree.size(); ++i) {
        const QString &name = tree[i].name;
        if (name == u"资产类"_s)
            WalkClass(
                tree, i, {}, 0, subjects,
                [&](const QString &path, const QString &row) { columns.appendLeft({}, row, classTotal(path)); },
                [&](const LedgerSubject &subject, const QString &row) {
                    columns.appendLeft(subject.id, row, subject.ljmoney);
                });
        else if (name == u"负债类"_s || name == u"所有者权益类"_s)
            WalkClass(
                tree, i, {}, 0, subjects,
                [&](const QString &path, const QString &row) { columns.placeRight({}, row, classTotal(path)); },
                [&](const LedgerSubject &subject, const QString &row) {
                    columns.placeRight(subject.id, row, subject.ljmoney);
                });
    }

    QList<BalanceRow> &rows = columns.rows();
    double assets = 0;
    double liabilities = 0;
    if (const auto row =
            std::find_if(rows.begin(), rows.end(), [](const BalanceRow &r) { return r.name1.contains(u"资产类"_s); });
        row != rows.end())
        assets = row->ljmoney1.value_or(0);
    if (const auto row =
            std::find_if(rows.begin(), rows.end(), [](const BalanceRow &r) { return r.name2.contains(u"负债类"_s); });
        row != rows.end())
        liabilities = row->ljmoney2.value_or(0);
    // Equity is what remains of assets after liabilities: 1000 less 400 gives 600. A remainder
    // below 0.00001 is taken as floating-point residue and set to zero.
    double equity = assets - liabilities;
    if (std::abs(equity) < 0.00001)
        equity = 0;
    // Replaces the total summed from the equity subjects during the walk with the derived
    // remainder.
    for (BalanceRow &row : rows)
        if (row.name2.contains(u"所有者权益"_s))
            row.ljmoney2 = equity;
    // Four leading blanks are the indent of a subject filed directly in a top class, so a 利润
    // subject deeper in the tree does not match. Its amount becomes cumulative income less
    // cumulative expense.
    const auto profit = std::find_if(rows.begin(), rows.end(), [](const BalanceRow &r) {
        return r.name2.compare(u"    利润"_s, Qt::CaseInsensitive) == 0;
    });
    if (profit != rows.end())
        profit->ljmoney2 =
            CumulativeOfClassesNaming(subjects, u'/' + kIncome) - CumulativeOfClassesNaming(subjects, u'/' + kExpense);
    // Assets serve as both totals, since liabilities plus the derived equity come to the same sum.
    rows.append({{}, u"资产合计："_s, u"负债及权益合计："_s, assets, assets});
    return rows;
}

} // namespace kalvo::client
