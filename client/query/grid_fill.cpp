#include "client/query/grid_fill.h"

#include "client/query/eyewear_grids.h"
#include "client/query/grid_figures.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_state.h"
#include "client/query/query_window.h"
#include "client/query/result_grid.h"
#include "client/shell/client_dataset.h"
#include "client/shell/login_state.h"
#include "client/shell/money_figures.h"
#include "common/decimal_text.h"
#include "common/document_kinds.h"
#include "common/split_text.h"
#include "common/wire_number.h"
#include "platform/db/db_error.h"
#include "platform/db/row_set.h"
#include "platform/process/pool_task.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

bool IsJournalKind(const QString &kind)
{
    return kind == qkind::kSalesJournal || kind == qkind::kPurchaseJournal;
}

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
    const QString &kind = state.QueryKind;
    ColumnPlan plan{.column = column, .caption = caption, .money = IsMoneyCaption(caption)};
    plan.documentColumn = IsJournalKind(kind) && !lineCaptions.contains(caption);
    const qsizetype attendance = AttendanceCaptions().indexOf(caption);
    if (kind == qkind::kGoodsPrices && caption == u"进销差价")
        plan.rule = Rule::PriceMargin;
    else if (kind == qkind::kStaffCommission && caption == u"提成")
        plan.rule = Rule::Commission;
    else if (kind == qkind::kFollowUps && caption == u"使用天数")
        plan.rule = Rule::DaysUsed;
    else if (kind == qkind::kAttendance && attendance >= 0) {
        plan.rule = Rule::Attendance;
        plan.counts = CountsById(AttendanceList(state, attendance));
    } else if ((caption == u"商品全名" && !IsJournalKind(kind)) || names.contains(caption))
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
    else if (kind == qkind::kReceivableDocuments && caption == u"超期天数")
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

// The grid row of one record. Reads the records and the state and writes
// nothing, so that several threads may make rows at once: the names it reads
// records by are looked up once here, after which a lookup only reads.
class RowMaker
{
public:
    RowMaker(const ResultGrid &grid, const QueryState &state, const db::RowSet &records, const QString &classText,
             const QString &workDate, int moneyDecimals)
        : width_(grid.gridColumns()),
          classText_(classText),
          workDate_(QDate::fromString(workDate, u"yyyy-MM-dd"_s)),
          hidden_(grid.rowNumberColumn()),
          journal_(IsJournalKind(state.QueryKind)),
          emptyFloatsBlank_(state.QueryKind == qkind::kBalanceSheet),
          task_(ParseWireNumber(state.CommissionTask).value_or(0)),
          rate_(ParseWireNumber(state.CommissionRate).value_or(0)),
          moneyDecimals_(moneyDecimals)
    {
        for (const db::Column &column : records.columns())
            floats_ << (column.type == db::ColumnType::Float);
        for (int column = hidden_ + 1; column < width_; ++column)
            plans_ << PlanOf(column, grid.cell(column, 0), state, classText);
        for (const QString &name : {u"djtype"_s, u"cjmoney"_s, u"lsprice"_s, u"jhprice"_s, u"xsje"_s, u"xsml"_s,
                                    u"pjrq"_s, u"ysrq"_s, u"id"_s})
            records.columnIndex(name);
        for (const ColumnPlan &plan : plans_) {
            records.columnIndex(plan.dividend);
            records.columnIndex(plan.divisor);
        }
        if (journal_)
            documentTypeField_ = records.columnIndex(u"djtype");
    }

    // The text of the record's first field as a cell.
    QString firstFieldText(const db::Row &record) const { return fieldText(record, 0); }
    // The text of column 0 of the row the record makes at row `n`.
    QString firstCellText(const db::Row &record, int n) const
    {
        return hidden_ > 0 ? fieldText(record, 0) : QString::number(n);
    }
    // Whether the record at row `n` is a further line of the document on the
    // row above, whose column 0 reads `above()`.
    template <typename Above>
    bool isFurtherLine(const db::Row &record, int n, const Above &above) const
    {
        return journal_ && n != 1 && above() == fieldText(record, 0);
    }

    // The cells of the record's row `n`; none when the record is left out.
    std::optional<QStringList> make(const db::Row &record, int n, bool furtherLine) const
    {
        QStringList cells(width_);
        cells[hidden_] = QString::number(n);
        for (int field = 0; field < hidden_; ++field)
            cells[field] = fieldText(record, field);
        const QString documentType = !journal_                ? QString()
                                     : documentTypeField_ < 0 ? record.text(u"djtype") // throws: no such column
                                                              : record.text(documentTypeField_);
        qsizetype field = hidden_;
        for (const ColumnPlan &plan : plans_) {
            if (journal_ && journalCell(plan, record, documentType, furtherLine, cells, field))
                continue;
            if (!writeCell(plan, record, cells, field))
                return std::nullopt;
        }
        return cells;
    }

private:
    QString figure(double value, const ColumnPlan &plan) const
    {
        return plan.money ? MoneyText(value, moneyDecimals_) : CellFigureText(value);
    }

    // The field's text; a figure shows as money when `plan` is a money column's.
    QString fieldText(const db::Row &record, qsizetype field, const ColumnPlan *plan = nullptr) const
    {
        if (field >= floats_.size())
            return {};
        const QVariant &value = record.value(field);
        if (floats_[field] || value.typeId() == QMetaType::Double) {
            if (value.isNull() && emptyFloatsBlank_)
                return {};
            return plan ? figure(db::NumberOf(value), *plan) : CellFigureText(db::NumberOf(value));
        }
        if (value.typeId() == QMetaType::QByteArray)
            return {}; // a blob shows nothing
        return db::TextOf(value);
    }

    // The two journals' own cells; false when the column is not theirs.
    bool journalCell(const ColumnPlan &plan, const db::Row &record, const QString &documentType, bool furtherLine,
                     QStringList &cells, qsizetype &field) const
    {
        static const QSet<QString> salesReturnCaptions = WordSet(u"成交金额 收付金额 应收金额"_s);
        static const QSet<QString> purchaseReturnCaptions = WordSet(u"成交金额 收付金额 应付金额"_s);
        QString text;
        const bool money = documentType == kind::kReceipt || documentType == kind::kPayment;
        if (plan.documentColumn && furtherLine) {
            // a further line of the same document shows only its line columns
        } else if (money && plan.caption == u"收付金额") {
            text = figure(record.number(u"cjmoney"), plan);
        } else if (money && (plan.caption == u"应收金额" || plan.caption == u"应付金额")) {
            const bool negative = (documentType == kind::kReceipt) == (plan.caption == u"应收金额");
            text = figure(negative ? -record.number(u"cjmoney") : record.number(u"cjmoney"), plan);
        } else if ((documentType == kind::kSalesReturn && salesReturnCaptions.contains(plan.caption)) ||
                   (documentType == kind::kPurchaseReturn && purchaseReturnCaptions.contains(plan.caption))) {
            text = field < floats_.size() ? figure(-record.number(field), plan) : QString();
        } else {
            return false;
        }
        cells[plan.column] = text;
        ++field;
        return true;
    }

    // Writes one column; false when the record is left out.
    bool writeCell(const ColumnPlan &plan, const db::Row &record, QStringList &cells, qsizetype &field) const
    {
        QString text;
        bool consumes = false;
        switch (plan.rule) {
        case Rule::Field:
            text = fieldText(record, field, &plan);
            consumes = true;
            break;
        case Rule::DropWithoutName:
            text = fieldText(record, field, &plan);
            if (text.isEmpty())
                return false;
            consumes = true;
            break;
        case Rule::PriceMargin:
            text = PriceMarginText(record.number(u"lsprice"), record.number(u"jhprice"), moneyDecimals_);
            break;
        case Rule::Commission: text = figure((record.number(u"xsje") - task_) * rate_ / 100, plan); break;
        case Rule::DaysUsed: text = DaysUntil(record.text(u"pjrq"), workDate_); break;
        case Rule::Attendance: text = plan.counts.value(record.text(u"id")); break;
        case Rule::ClassText: text = classText_; break;
        case Rule::HiddenCost:
            text = kHiddenFigure;
            consumes = true;
            break;
        case Rule::HiddenCostKept: text = kHiddenFigure; break;
        case Rule::Average: {
            const double divisor = record.number(plan.divisor);
            text = divisor == 0 ? u"0"_s : figure(record.number(plan.dividend) / divisor, plan);
            break;
        }
        case Rule::MarginRate: {
            const double sales = record.number(u"xsje");
            text = sales == 0 ? u"0"_s : CellFigureText(record.number(u"xsml") / sales * 100);
            break;
        }
        case Rule::OverdueDays:
            text = DaysUntil(record.text(u"ysrq"), workDate_);
            consumes = true;
            break;
        case Rule::LeftForTotals: break;
        }
        cells[plan.column] = text;
        if (consumes)
            ++field;
        return true;
    }

    const int width_;
    const QString &classText_;
    const QDate workDate_;
    const int hidden_;
    const bool journal_;
    const bool emptyFloatsBlank_;
    const double task_;
    const double rate_;
    const int moneyDecimals_;
    QList<bool> floats_;
    QList<ColumnPlan> plans_;
    qsizetype documentTypeField_ = -1;
};

// Writes the general rows of the records from `from` on, one record a row
// from the state's FillRow on; a record left out leaves its row blank for
// the next one.
void FillRowsInTurn(ResultGrid &grid, QueryState &state, const db::RowSet &records, const RowMaker &maker,
                    qsizetype from)
{
    const bool skipsUnclassed = state.QueryMode.contains(u"自定义按类") && records.size() > 1;
    for (qsizetype i = from; i < records.size(); ++i) {
        const db::Row record = records.row(i);
        if (skipsUnclassed && maker.firstFieldText(record).isEmpty())
            continue;
        const int n = state.FillRow;
        const bool furtherLine = maker.isFurtherLine(record, n, [&] { return grid.cell(0, n - 1); });
        std::optional<QStringList> row = maker.make(record, n, furtherLine);
        grid.placeRows(n, {row ? std::move(*row) : QStringList(grid.gridColumns())});
        if (row)
            state.FillRow = n + 1;
    }
}

// The rows of the records from the first on, made by parts on the thread
// pool, each record on the row after the one before. They end before the
// first part in which a record is left out (its row would go to the next)
// or fails: from there the fill goes on in turn.
QList<QStringList> LeadingRowsAtOnce(const ResultGrid &grid, const QueryState &state, const db::RowSet &records,
                                     const RowMaker &maker)
{
    constexpr qsizetype kLeastRowsPerPart = 2048;
    const int first = state.FillRow;
    const QString above = grid.cell(0, first - 1);
    const auto makePart = [&](qsizetype begin, qsizetype end) -> std::optional<QList<QStringList>> {
        QList<QStringList> rows;
        rows.reserve(end - begin);
        for (qsizetype i = begin; i < end; ++i) {
            const int n = int(first + i);
            const db::Row record = records.row(i);
            const auto cellAbove = [&] { return i == 0 ? above : maker.firstCellText(records.row(i - 1), n - 1); };
            std::optional<QStringList> row = maker.make(record, n, maker.isFurtherLine(record, n, cellAbove));
            if (!row)
                return std::nullopt;
            rows.append(std::move(*row));
        }
        return rows;
    };
    QThreadPool &pool = *QThreadPool::globalInstance();
    const qsizetype perPart = std::max(kLeastRowsPerPart, records.size() / (4 * pool.maxThreadCount()) + 1);
    std::deque<std::future<std::optional<QList<QStringList>>>> parts;
    for (qsizetype begin = 0; begin < records.size(); begin += perPart)
        parts.push_back(process::RunOnPool(
            pool, [&, begin] { return makePart(begin, std::min(records.size(), begin + perPart)); }));
    for (const auto &part : parts)
        part.wait(); // every part ends before what it reads goes
    QList<QStringList> rows;
    rows.reserve(records.size());
    while (!parts.empty()) {
        std::optional<QList<QStringList>> part;
        try {
            part = process::TakeOldest(parts);
        } catch (const db::DbError &) {
            // a field that is no number: the fill in turn fails on it where it stands
        }
        if (!part)
            break;
        rows.append(std::move(*part));
    }
    return rows;
}

// The general rows: for a large result where no record can be skipped, the
// leading ones made at once on the thread pool; the rest (all of a small
// result, and from a record left out or failing on) in turn, so that the
// grid ends as the turn-by-turn fill leaves it.
void FillGeneralRows(ResultGrid &grid, QueryState &state, const db::RowSet &records, const QString &classText,
                     const QString &workDate, int moneyDecimals)
{
    constexpr qsizetype kLeastRowsAtOnce = 4096;
    const RowMaker maker(grid, state, records, classText, workDate, moneyDecimals);
    qsizetype madeAtOnce = 0;
    if (records.size() >= kLeastRowsAtOnce && !state.QueryMode.contains(u"自定义按类")) {
        QList<QStringList> rows = LeadingRowsAtOnce(grid, state, records, maker);
        madeAtOnce = rows.size();
        if (madeAtOnce > 0) {
            const int first = state.FillRow;
            state.FillRow = int(first + madeAtOnce);
            grid.placeRows(first, std::move(rows));
        }
    }
    FillRowsInTurn(grid, state, records, maker, madeAtOnce);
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
    if (state.QueryKind == qkind::kEyeTests || state.QueryKind == qkind::kGlassesMade)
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
        if (kind == qkind::kFrameStock) {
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

void FillResultRows(QueryWindow &window, const QString &classText)
{
    QueryState &state = window.state();
    const LoginState &login = window.context().login();
    if (state.LocalRows) {
        const db::RowSet records = std::move(*state.LocalRows);
        state.LocalRows.reset();
        FillGridRows(window.grid(), state, records, classText, login.WorkDate, login.MoneyDecimals);
        return;
    }
    FillGridRows(window.grid(), state, window.context().dataSet(1).rows(), classText, login.WorkDate,
                 login.MoneyDecimals);
}

} // namespace kalvo::client
