#include "client/query/grid_fill.h"

#include "client/query/eyewear_grids.h"
#include "client/query/grid_figures.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_state.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/login_state.h"
#include "client/core/money_figures.h"
#include "common/decimal_text.h"
#include "common/document_kinds.h"
#include "common/split_text.h"
#include "common/wire_number.h"
#include "platform/db/db_error.h"
#include "platform/db/row_set.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

enum class Rule {
    Field,           // the next field by its type
    DropWithoutName, // the next field; an empty one leaves the record out
    PriceMargin,     // lsprice - jhprice
    Commission,      // (xsje - task) × rate / 100
    DaysUsed,        // pjrq to the business date
    Attendance,      // the count stored under the record's id
    ClassText,       // the by-class run's class
    HiddenCost,      // "...", the field skipped
    HiddenCostKept,  // "...", computed column
    Average,         // dividend / divisor fields
    MarginRate,      // xsml / xsje × 100
    OverdueDays,     // ysrq to the business date, the field skipped
    LeftForTotals,   // shares, written by the totals
};

struct ColumnPlan {
    int column = 0;
    QString caption;
    Rule rule = Rule::Field;
    bool documentColumn = false; // a journal column blanked on a document's further lines
    bool journalFigure = false;  // a journal column whose figure follows the document's kind
    bool money = false;          // its figures show as money
    QString dividend;
    QString divisor;
    QHash<QString, QString> counts;
};

// Items "id=count" by id.
QHash<QString, QString> CountsById(const QStringList &items)
{
    QHash<QString, QString> counts;
    for (const QString &item : items) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals > 0)
            counts.insert(item.left(equals), item.mid(equals + 1));
    }
    return counts;
}

const QStringList &AttendanceCaptions()
{
    static const QStringList captions{u"上午迟到次数"_s, u"上午早退次数"_s, u"下午迟到次数"_s, u"下午早退次数"_s,
                                      u"晚上迟到次数"_s, u"晚上早退次数"_s, u"缺勤次数"_s};
    return captions;
}

QStringList AttendanceList(const QueryState &state, qsizetype index)
{
    const QStringList *lists[] = {&state.MorningLateCounts,    &state.MorningEarlyCounts, &state.AfternoonLateCounts,
                                  &state.AfternoonEarlyCounts, &state.EveningLateCounts,  &state.EveningEarlyCounts,
                                  &state.AbsenceCounts};
    return *lists[index];
}

// The average captions and the fields they divide.
const QHash<QString, QPair<QString, QString>> &Averages()
{
    static const QHash<QString, QPair<QString, QString>> averages{{u"成本均价"_s, {u"kcje"_s, u"kcsl"_s}},
                                                                  {u"平均进价"_s, {u"jhje"_s, u"jhsl"_s}},
                                                                  {u"销售均价"_s, {u"xsje"_s, u"xssl"_s}},
                                                                  {u"调拨均价"_s, {u"dbje"_s, u"dbsl"_s}},
                                                                  {u"不含税均价"_s, {u"bhsje"_s, u"bhssl"_s}}};
    return averages;
}

ColumnPlan PlanOf(int column, const QString &caption, const QueryState &state, const QString &classText)
{
    static const QSet<QString> names = WordSet(u"客商全名 职员名称 仓库名称"_s);
    static const QSet<QString> hiddenFields = WordSet(u"库存金额 销售毛利 销售成本 本期创利 调拨毛利"_s);
    static const QSet<QString> lineCaptions = WordSet(u"商品编号 商品全名 数量 价格 金额 零售价 折扣"_s);
    static const QSet<QString> journalFigures = WordSet(u"收付金额 应收金额 应付金额 成交金额"_s);
    const QueryKind &kind = QueryKindNamed(state.QueryKind);
    const ComputedColumn computed = kind.computedColumn;
    ColumnPlan plan{.column = column, .caption = caption, .money = IsMoneyCaption(caption)};
    plan.documentColumn = kind.journal() && !lineCaptions.contains(caption);
    plan.journalFigure = kind.journal() && journalFigures.contains(caption);
    const qsizetype attendance = AttendanceCaptions().indexOf(caption);
    if (computed == ComputedColumn::PriceMargin && caption == u"进销差价")
        plan.rule = Rule::PriceMargin;
    else if (computed == ComputedColumn::Commission && caption == u"提成")
        plan.rule = Rule::Commission;
    else if (computed == ComputedColumn::DaysUsed && caption == u"使用天数")
        plan.rule = Rule::DaysUsed;
    else if (computed == ComputedColumn::Attendance && attendance >= 0) {
        plan.rule = Rule::Attendance;
        plan.counts = CountsById(AttendanceList(state, attendance));
    } else if ((caption == u"商品全名" && !kind.journal()) || names.contains(caption))
        plan.rule = Rule::DropWithoutName;
    else if (caption.contains(u"类别") && !classText.isEmpty())
        plan.rule = Rule::ClassText;
    else if (!state.CanSeeCost && hiddenFields.contains(caption))
        plan.rule = Rule::HiddenCost;
    else if (!state.CanSeeCost && (caption == u"成本均价" || caption == u"毛利比重"))
        plan.rule = Rule::HiddenCostKept;
    else if (Averages().contains(caption)) {
        plan.rule = Rule::Average;
        std::tie(plan.dividend, plan.divisor) = Averages().value(caption);
    } else if (caption == u"毛利率(%)")
        plan.rule = Rule::MarginRate;
    else if (computed == ComputedColumn::OverdueDays && caption == u"超期天数")
        plan.rule = Rule::OverdueDays;
    else if (caption == u"销售比重" || caption == u"毛利比重")
        plan.rule = Rule::LeftForTotals;
    return plan;
}

// Days from `date` to the business date; empty when either is no date.
QString DaysUntil(const QString &date, const QDate &workDate)
{
    const QDate from = QDate::fromString(date, u"yyyy-MM-dd"_s);
    if (!from.isValid() || !workDate.isValid())
        return {};
    return QString::number(from.daysTo(workDate));
}

// The cells of the rows the records make, made when the grid reads them.
// Reads the records and the plans and writes nothing, so that the view may
// read while another thread does.
class RowMaker : public RowSource
{
public:
    RowMaker(const ResultGrid &grid, const QueryState &state, db::RowSet records, QString classText,
             const QString &workDate, int moneyDecimals)
        : records_(std::move(records)),
          width_(grid.gridColumns()),
          classText_(std::move(classText)),
          workDate_(QDate::fromString(workDate, u"yyyy-MM-dd"_s)),
          hidden_(grid.rowNumberColumn()),
          journal_(QueryKindNamed(state.QueryKind).journal()),
          nullFiguresBlank_(QueryKindNamed(state.QueryKind).nullFiguresBlank),
          task_(ParseWireNumber(state.CommissionTask).value_or(0)),
          rate_(ParseWireNumber(state.CommissionRate).value_or(0)),
          moneyDecimals_(moneyDecimals)
    {
        for (const db::Column &column : records_.columns())
            floats_ << (column.type == db::ColumnType::Float);
        for (int column = hidden_ + 1; column < width_; ++column)
            plans_ << PlanOf(column, grid.cell(column, 0), state, classText_);
        for (const bool furtherLine : {false, true})
            fields_[furtherLine] = fieldsOf(furtherLine);
        if (journal_)
            documentTypeField_ = records_.columnIndex(u"djtype");
    }

    const db::RowSet &records() const { return records_; }

    // The text of the record's first field as a cell.
    QString firstFieldText(const db::Row &record) const { return fieldText(record, 0); }
    // Whether the record at row `n` is a further line of the document on the
    // row above: the row `previous` placed by this fill, or else a row whose
    // column 0 reads `above()`.
    template <typename Above>
    bool isFurtherLine(const db::Row &record, int n, const SourceRow *previous, const Above &above) const
    {
        if (!journal_ || n == 1)
            return false;
        if (const std::optional<bool> same = previous ? sameWholeFirstField(*previous, record) : std::nullopt)
            return *same;
        return above() == fieldText(record, 0);
    }

    // Whether the record makes no row: a name column without its name.
    bool leftOut(const db::Row &record, bool furtherLine) const
    {
        for (qsizetype i = 0; i < plans_.size(); ++i) {
            const ColumnPlan &plan = plans_[i];
            if (plan.rule != Rule::DropWithoutName || (journal_ && journalCell(plan, record, furtherLine, -1)))
                continue;
            if (fieldEmpty(record, fields_[furtherLine][i], plan))
                return true;
        }
        return false;
    }

    // Reads what every row's cells will read, so that a missing field or a
    // field that is no number fails the fill as it runs, not the view later.
    void check(const SourceRow &first) const
    {
        for (int column = 0; column < width_; ++column)
            cellOf(first, column);
        if (journal_ && documentTypeField_ < 0)
            records_.row(first.record).text(u"djtype"); // throws: no such column
        for (const char16_t *name : {u"lsprice", u"jhprice", u"xsje", u"xsml", u"cjmoney"})
            if (const qsizetype field = records_.columnIndex(name); field >= 0)
                checkNumbers(field);
        for (qsizetype field = 0; field < floats_.size(); ++field)
            if (floats_[field])
                checkNumbers(field);
        for (const ColumnPlan &plan : plans_)
            for (const QString &name : {plan.dividend, plan.divisor})
                if (const qsizetype field = name.isEmpty() ? -1 : records_.columnIndex(name); field >= 0)
                    checkNumbers(field);
    }

    QString cell(const SourceRow &row, int column) const override
    {
        try {
            return cellOf(row, column);
        } catch (const db::DbError &) {
            return {}; // check() read the same values when the rows were placed
        }
    }

    // A field's or a journal's figure read straight from its number, where
    // the text would show that number as it is.
    std::optional<double> summand(const SourceRow &row, int column) const override
    {
        const qsizetype index = column - hidden_ - 1;
        if (index < 0 || index >= plans_.size())
            return std::nullopt;
        const ColumnPlan &plan = plans_[index];
        const db::Row record = records_.row(row.record);
        const qsizetype field = fields_[row.furtherLine][index];
        if (journal_) {
            try {
                if (const std::optional<JournalCell> cell = journalCell(plan, record, row.furtherLine, field))
                    return cell->blank ? 0.0 : UnchangedFigure(cell->value, decimalsOf(plan));
            } catch (const db::DbError &) {
                return std::nullopt;
            }
        }
        return plan.rule == Rule::Field ? fieldSummand(record.index(), field, plan) : std::nullopt;
    }

private:
    QString cellOf(const SourceRow &row, int column) const
    {
        const db::Row record = records_.row(row.record);
        if (column == hidden_)
            return QString::number(row.number);
        if (column < hidden_)
            return fieldText(record, column);
        const qsizetype index = column - hidden_ - 1;
        if (index >= plans_.size())
            return {};
        const ColumnPlan &plan = plans_[index];
        const qsizetype field = fields_[row.furtherLine][index];
        if (journal_)
            if (std::optional<QString> text = journalText(plan, record, row.furtherLine, field))
                return *std::move(text);
        return planText(plan, record, field);
    }

    // The field each plan reads on a row (on a further line or not): a plan
    // that shows a field takes the next one.
    QList<qsizetype> fieldsOf(bool furtherLine) const
    {
        QList<qsizetype> fields;
        qsizetype field = hidden_;
        for (const ColumnPlan &plan : plans_) {
            fields << field;
            const bool journalColumn = (plan.documentColumn && furtherLine) || plan.journalFigure;
            if (journalColumn || TakesField(plan.rule))
                ++field;
        }
        return fields;
    }

    static bool TakesField(Rule rule)
    {
        return rule == Rule::Field || rule == Rule::DropWithoutName || rule == Rule::HiddenCost ||
               rule == Rule::OverdueDays;
    }

    void checkNumbers(qsizetype field) const
    {
        if (records_.column(field).isNumeric())
            return;
        for (qsizetype row = 0; row < records_.size(); ++row)
            db::NumberOf(records_.value(row, field));
    }

    // Whether the first field shows the same on the row placed and on the
    // record, compared as whole numbers without their texts; none unless it
    // is one on both and column 0 shows it.
    std::optional<bool> sameWholeFirstField(const SourceRow &placed, const db::Row &record) const
    {
        if (hidden_ == 0)
            return std::nullopt;
        const db::ColumnValues &first = records_.column(0);
        const std::optional<qint64> above = first.integer(placed.record);
        const std::optional<qint64> here = first.integer(record.index());
        if (!above || !here)
            return std::nullopt;
        return *above == *here;
    }

    // Whether the field reads as no text; a text field answers without making its text.
    bool fieldEmpty(const db::Row &record, qsizetype field, const ColumnPlan &plan) const
    {
        if (field < floats_.size() && !floats_[field])
            if (const std::optional<QByteArrayView> utf8 = records_.column(field).utf8Text(record.index()))
                return utf8->isEmpty();
        return fieldText(record, field, &plan).isEmpty();
    }

    // What a field adds to a total: a NULL shows as "0" or nothing, a whole
    // number as its digits, a figure as fieldText makes it.
    std::optional<double> fieldSummand(qsizetype row, qsizetype field, const ColumnPlan &plan) const
    {
        if (field >= floats_.size())
            return 0.0;
        const db::ColumnValues &values = records_.column(field);
        if (values.isNull(row))
            return 0.0;
        if (const std::optional<qint64> whole = values.integer(row); whole && !floats_[field])
            return std::abs(*whole) < (qint64(1) << 53) ? std::optional<double>(double(*whole)) : std::nullopt;
        if (const std::optional<double> number = values.number(row))
            return UnchangedFigure(*number, decimalsOf(plan));
        return std::nullopt;
    }

    int decimalsOf(const ColumnPlan &plan) const { return plan.money ? moneyDecimals_ : 2; }

    QString figure(double value, const ColumnPlan &plan) const
    {
        return plan.money ? MoneyText(value, moneyDecimals_) : CellFigureText(value);
    }

    // The field's text; a figure shows as money when `plan` is a money column's.
    QString fieldText(const db::Row &record, qsizetype field, const ColumnPlan *plan = nullptr) const
    {
        if (field >= floats_.size())
            return {};
        const QVariant value = record.value(field);
        if (floats_[field] || value.typeId() == QMetaType::Double) {
            if (value.isNull() && nullFiguresBlank_)
                return {};
            return plan ? figure(db::NumberOf(value), *plan) : CellFigureText(db::NumberOf(value));
        }
        if (value.typeId() == QMetaType::QByteArray)
            return {}; // a blob shows nothing
        return db::TextOf(value);
    }

    // A journal's own cell: blank, or the figure of `value`.
    struct JournalCell {
        bool blank = true;
        double value = 0;
    };

    // The two journals' own cells; none when the column is not theirs. With
    // `field` -1, only whether it is theirs.
    std::optional<JournalCell> journalCell(const ColumnPlan &plan, const db::Row &record, bool furtherLine,
                                           qsizetype field) const
    {
        static const QSet<QString> salesReturnCaptions = WordSet(u"成交金额 收付金额 应收金额"_s);
        static const QSet<QString> purchaseReturnCaptions = WordSet(u"成交金额 收付金额 应付金额"_s);
        if (plan.documentColumn && furtherLine)
            return JournalCell{}; // a further line of the same document shows only its line columns
        if (!plan.journalFigure)
            return std::nullopt;
        const QString documentType = documentTypeField_ < 0 ? record.text(u"djtype") // throws: no such column
                                                            : record.text(documentTypeField_);
        const bool money = documentType == kind::kReceipt || documentType == kind::kPayment;
        const bool theirs = (money && plan.caption != u"成交金额") ||
                            (documentType == kind::kSalesReturn && salesReturnCaptions.contains(plan.caption)) ||
                            (documentType == kind::kPurchaseReturn && purchaseReturnCaptions.contains(plan.caption));
        if (!theirs)
            return std::nullopt;
        if (field < 0)
            return JournalCell{};
        if (money && plan.caption == u"收付金额")
            return JournalCell{false, record.number(u"cjmoney")};
        if (money) {
            const bool negative = (documentType == kind::kReceipt) == (plan.caption == u"应收金额");
            return JournalCell{false, negative ? -record.number(u"cjmoney") : record.number(u"cjmoney")};
        }
        return field < floats_.size() ? JournalCell{false, -record.number(field)} : JournalCell{};
    }

    std::optional<QString> journalText(const ColumnPlan &plan, const db::Row &record, bool furtherLine,
                                       qsizetype field) const
    {
        const std::optional<JournalCell> cell = journalCell(plan, record, furtherLine, field);
        if (!cell)
            return std::nullopt;
        return cell->blank ? QString() : figure(cell->value, plan);
    }

    // A column's text by its plan.
    QString planText(const ColumnPlan &plan, const db::Row &record, qsizetype field) const
    {
        switch (plan.rule) {
        case Rule::Field:
        case Rule::DropWithoutName: return fieldText(record, field, &plan);
        case Rule::PriceMargin:
            return PriceMarginText(record.number(u"lsprice"), record.number(u"jhprice"), moneyDecimals_);
        case Rule::Commission: return figure((record.number(u"xsje") - task_) * rate_ / 100, plan);
        case Rule::DaysUsed: return DaysUntil(record.text(u"pjrq"), workDate_);
        case Rule::Attendance: return plan.counts.value(record.text(u"id"));
        case Rule::ClassText: return classText_;
        case Rule::HiddenCost:
        case Rule::HiddenCostKept: return kHiddenFigure;
        case Rule::Average: {
            const double divisor = record.number(plan.divisor);
            return divisor == 0 ? u"0"_s : figure(record.number(plan.dividend) / divisor, plan);
        }
        case Rule::MarginRate: {
            const double sales = record.number(u"xsje");
            return sales == 0 ? u"0"_s : CellFigureText(record.number(u"xsml") / sales * 100);
        }
        case Rule::OverdueDays: return DaysUntil(record.text(u"ysrq"), workDate_);
        case Rule::LeftForTotals: break;
        }
        return {};
    }

    const db::RowSet records_;
    const int width_;
    const QString classText_;
    const QDate workDate_;
    const int hidden_;
    const bool journal_;
    const bool nullFiguresBlank_;
    const double task_;
    const double rate_;
    const int moneyDecimals_;
    QList<bool> floats_;
    QList<ColumnPlan> plans_;
    QList<qsizetype> fields_[2];
    qsizetype documentTypeField_ = -1;
};

// The general rows, one record a row from the state's FillRow on, placed as
// rows the grid makes when read; a record left out gives its row to the next
// one, and when the last one is left out its row stays blank.
void FillGeneralRows(ResultGrid &grid, QueryState &state, const db::RowSet &records, const QString &classText,
                     const QString &workDate, int moneyDecimals)
{
    const auto maker = std::make_shared<const RowMaker>(grid, state, records, classText, workDate, moneyDecimals);
    const bool skipsUnclassed = state.QueryMode.contains(u"自定义按类") && records.size() > 1;
    const int first = state.FillRow;
    std::vector<SourceRow> rows;
    rows.reserve(size_t(records.size()));
    bool lastLeftOut = false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const db::Row record = records.row(i);
        if (skipsUnclassed && maker->firstFieldText(record).isEmpty())
            continue;
        const int n = first + int(rows.size());
        const auto above = [&] { return rows.empty() ? grid.cell(0, n - 1) : maker->cell(rows.back(), 0); };
        const bool furtherLine = maker->isFurtherLine(record, n, rows.empty() ? nullptr : &rows.back(), above);
        lastLeftOut = maker->leftOut(record, furtherLine);
        if (lastLeftOut)
            continue;
        rows.push_back({quint32(i), n, furtherLine});
        if (rows.size() == 1)
            maker->check(rows.front());
    }
    if (!rows.empty())
        grid.placeRows(first, maker, rows);
    state.FillRow = first + int(rows.size());
    if (lastLeftOut)
        grid.placeRows(state.FillRow, {QStringList(grid.gridColumns())});
}

// Whether the result shows at all: an empty result, or one aggregate row of
// empty values, writes nothing.
bool ResultShows(const QueryState &state, const db::RowSet &records)
{
    if (records.isEmpty())
        return false;
    if (state.QueryMode.contains(u"自定义按类"))
        return true;
    const db::Row first = records.first();
    if (QueryKindNamed(state.QueryKind).shownByFirstField)
        return records.columnCount() > 0 && !first.text(qsizetype(0)).isEmpty();
    for (qsizetype field = 0; field < records.columnCount(); ++field)
        if (!first.text(field).isEmpty())
            return true;
    return false;
}

// The statements' grids end at the last written row (100 rows when none is).
bool EndsAtLastRow(const QString &kind)
{
    return QueryKindNamed(kind).classTree == kSubjectTree;
}

} // namespace

void FillGridRows(ResultGrid &grid, QueryState &state, const db::RowSet &records, const QString &classText,
                  const QString &workDate, int moneyDecimals)
{
    const QString &kind = state.QueryKind;
    ResultGrid::Batch batch(grid);
    const int firstRow = state.FillRow;
    if (ResultShows(state, records)) {
        if (QueryKindNamed(kind).frameCrossTab()) {
            for (const db::Row record : records)
                PlaceFrameRecord(grid, record);
        } else if (IsLensKind(kind)) {
            for (const db::Row record : records)
                PlaceLensRecord(grid, kind, record);
        } else if (grid.rowNumberColumn() >= 0) {
            FillGeneralRows(grid, state, records, classText, workDate, moneyDecimals);
        }
    }
    if (EndsAtLastRow(kind))
        grid.setGridRows(state.FillRow == firstRow ? 100 : state.FillRow);
}

void FillResultRows(QueryContext &context, QueryView &view, const QString &classText)
{
    QueryState &state = view.state();
    const LoginState &login = context.login();
    if (state.LocalRows) {
        const db::RowSet records = std::move(*state.LocalRows);
        state.LocalRows.reset();
        FillGridRows(view.grid(), state, records, classText, login.WorkDate, login.MoneyDecimals);
        return;
    }
    // The grid keeps the records as long as it shows them: squeezed first, so
    // that they hold no room they grew into nor a pool that does not pay.
    context.dataSet(1).squeeze();
    FillGridRows(view.grid(), state, context.dataSet(1).rows(), classText, login.WorkDate, login.MoneyDecimals);
}

} // namespace kalvo::client
