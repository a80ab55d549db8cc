/*
 * Lays out the eyewear cross-tabs and puts records into their cells. LayOutEyewearGrid picks the
 * layout by query kind and has to run before the records are placed, as the placing methods rely
 * on the size and headings it leaves. A lens record's cell is worked out from its two strengths,
 * while a frame record's cell is found by comparing its model and colour with the headings in the
 * grid. In both, a database error costs a single record, not the whole fill.
 */
#include "client/query/eyewear_grids.h"

#include "client/query/grid_figures.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/client_log.h"
#include "client/core/sql_text.h"
#include "common/decimal_text.h"
#include "platform/db/db_error.h"
#include "platform/db/row_set.h"

#include <QSet>
#include <cmath>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// 30.00 / 0.25 gives 120 steps, and the zero step makes 121; the columns count the same way, 24 +
// 1. The heading row and column come on top.
constexpr int kLensRows = 121;   // 0.00 to 30.00
constexpr int kLensColumns = 25; // 0.00 to 6.00
const QString kTotalCaption = u"合计："_s;

// The whole number of quarter steps in `value`'s size, else 0, at most `last`.
int QuarterSteps(double value, int last)
{
    // The sign is dropped, since the headings carry it: -2.25 gives 9 steps. 2.30 gives 9.2, which
    // is no whole step, so the result is 0; the small tolerance only absorbs floating-point noise.
    const double steps = std::abs(value) * 4;
    if (std::abs(steps - std::round(steps)) > 1e-9)
        return 0;
    // Larger strengths gather in the last line: a cylinder of 7.00 is 28 steps and lands on 24,
    // the 6.00 column.
    return qMin(int(std::round(steps)), last);
}

QString LensQuantityField(const QString &kind)
{
    // Tested first, so a kind whose name holds both words reads the stock quantity.
    if (kind.contains(u"库存"))
        return u"kcnumber"_s;
    return kind.contains(u"销售") ? u"xssl"_s : u"jhsl"_s;
}

// A quantity in a cross-tab cell: "0" leaves it empty.
QString CrossTabFigure(double value)
{
    // Compares the text, not the number, so a size below 0.00001, which CellFigureText writes as
    // "0", is left blank too.
    const QString text = CellFigureText(value);
    return text == u"0" ? QString() : text;
}

// `column` goes into the SQL as it stands, so it must be a field name fixed in the code; the
// product name is passed through SqlText.
QStringList DistinctGoods(ClientDataSet &goods, const QString &column, const QString &productName)
{
    QString sql = u"select distinct "_s + column + u" from goods where"_s;
    // The base text ends in "where", so this optional condition brings the "and" that links it to
    // the class condition.
    if (!productName.isEmpty())
        sql += u" pm="_s + SqlText(productName) + u" and"_s;
    goods.open(sql + u" class like '/镜架%'"_s);
    QStringList values;
    for (const db::Row row : goods.rows())
        values << row.text(qsizetype(0));
    return values;
}

// The caption of the condition panel's checked radio button, empty without one.
QString CheckedRadioCaption(QueryView &view, const QList<ReadsetRow> &rows)
{
    for (const ReadsetRow &row : rows)
        if (row.wobject == u"radiobutton" && view.ConditionValue(row.ord) == u"true"_s)
            return row.cfname;
    return {};
}

// The text of the condition panel's "品名" edit.
QString ProductName(QueryView &view, const QList<ReadsetRow> &rows)
{
    for (const ReadsetRow &row : rows)
        if (row.cfname == u"品名")
            return view.ConditionValue(row.ord).value_or(QString());
    return {};
}

} // namespace

bool IsLensKind(const QString &kind)
{
    const QueryKind &row = QueryKindNamed(kind);
    return row.eyewear && !row.frameCrossTab();
}

int LensSignCase(const QString &checkedCaption)
{
    static const QStringList signs{u"+/+"_s, u"-/-"_s, u"+/-"_s, u"-/+"_s};
    // A caption not in the list has index -1 and so gives 0, the unsigned case; "-/-" at index 1
    // gives 2.
    return int(signs.indexOf(checkedCaption)) + 1;
}

QString LensHeading(int steps, const QString &prefix)
{
    // 9 steps read "2.25" at once; 2 steps give "0.5" and get one zero, 4 steps give "1" and get
    // ".00".
    QString text = PlainDecimalText(steps * 0.25);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        text += u".00"_s;
    else if (text.size() - point == 2)
        text += u'0';
    return prefix + text;
}

void LayOutLensGrid(ResultGrid &grid, int signCase, bool largeFont)
{
    // Indexed by the result of LensSignCase: case 3, "+/-", puts plus on the rows and minus on the
    // columns. Both lists must keep the order used there.
    static const QStringList rowSigns{QString(), u"+"_s, u"-"_s, u"+"_s, u"-"_s};
    static const QStringList columnSigns{QString(), u"+"_s, u"-"_s, u"-"_s, u"+"_s};
    ResultGrid::Batch batch(grid);
    grid.setGridRows(0);
    grid.setGridColumns(0);
    grid.setGridColumns(kLensColumns + 1);
    grid.setGridRows(kLensRows + 1);
    grid.setFixedColumns(1);
    for (int column = 0; column <= kLensColumns; ++column)
        grid.setColumnWidth(column, largeFont ? 57 : 43);
    grid.setCell(0, 0, u"屈/散"_s);
    for (int row = 1; row <= kLensRows; ++row)
        grid.setCell(0, row, LensHeading(row - 1, rowSigns.value(signCase)));
    for (int column = 1; column <= kLensColumns; ++column)
        grid.setCell(column, 0, LensHeading(column - 1, columnSigns.value(signCase)));
}

void PlaceLensRecord(ResultGrid &grid, const QString &kind, const db::Row &record)
{
    int row = 0;
    int column = 0;
    try {
        row = QuarterSteps(record.number(u"qgd"), kLensRows - 1);
        column = QuarterSteps(record.number(u"sgd"), kLensColumns - 1);
        // The 1 added skips the headings: sphere -2.25 and cylinder 0.50 are 9 and 2 steps, so the
        // figure goes to column 3, row 10. A second record for the same cell replaces the first,
        // nothing is added up.
        grid.setCell(column + 1, row + 1, CrossTabFigure(record.number(LensQuantityField(kind))));
    } catch (const db::DbError &e) {
        qCWarning(lcClient).noquote() << kind << "record left out of its cross-tab:" << e.message();
        grid.setCell(column + 1, row + 1, QString());
    }
}

void LayOutFrameGrid(ResultGrid &grid, const QStringList &models, const QStringList &colours)
{
    ResultGrid::Batch batch(grid);
    grid.setGridRows(0);
    grid.setGridColumns(0);
    // One extra for the headings and one for the totals: 3 models in 2 colours make 4 columns and
    // 5 rows.
    grid.setGridColumns(int(colours.size()) + 2);
    grid.setGridRows(int(models.size()) + 2);
    grid.setFixedColumns(1);
    grid.setDefaultRowHeight(17);
    for (int column = 0; column < grid.gridColumns(); ++column)
        grid.setColumnWidth(column, column == 0 ? 137 : 77);
    grid.setCell(0, 0, u"型号\\颜色"_s);
    for (int row = 0; row < models.size(); ++row)
        grid.setCell(0, row + 1, models[row]);
    grid.setCell(0, grid.gridRows() - 1, kTotalCaption);
    for (int column = 0; column < colours.size(); ++column)
        grid.setCell(column + 1, 0, colours[column]);
    grid.setCell(grid.gridColumns() - 1, 0, kTotalCaption);
}

void PlaceFrameRecord(ResultGrid &grid, const db::Row &record)
{
    // -1 stands for "no heading found"; a record whose model or colour is not among the headings
    // writes nothing.
    int row = -1;
    int column = -1;
    try {
        const QString model = record.text(u"xh");
        const QString colour = record.text(u"color");
        for (int r = 1; r < grid.gridRows() && row < 0; ++r)
            if (grid.cell(0, r) == model)
                row = r;
        for (int c = 1; c < grid.gridColumns() && column < 0; ++c)
            if (grid.cell(c, 0) == colour)
                column = c;
        if (row > 0 && column > 0)
            grid.setCell(column, row, CrossTabFigure(record.number(u"kcnumber")));
    } catch (const db::DbError &e) {
        qCWarning(lcClient).noquote() << "frame record left out of its cross-tab:" << e.message();
        // The error may come before the cell is known, and then there is nothing to clear.
        if (row > 0 && column > 0)
            grid.setCell(column, row, QString());
    }
}

void LayOutEyewearGrid(QueryContext &context, QueryView &view)
{
    const QString &kind = view.state().QueryKind;
    const QList<ReadsetRow> conditions = ShownReadsetRows(context.health(), ConditionRowsName(kind), kConditionRows);
    if (QueryKindNamed(kind).frameCrossTab()) {
        const QString name = ProductName(view, conditions);
        // A set apart from number 1, which holds the query's records for FillResultRows.
        ClientDataSet &goods = context.dataSet(2);
        // Both reads reuse this set, which works because DistinctGoods copies the values into a
        // list before the next open.
        const QStringList models = DistinctGoods(goods, u"xh"_s, name);
        LayOutFrameGrid(view.grid(), models, DistinctGoods(goods, u"color"_s, name));
    } else if (IsLensKind(kind)) {
        // With no radio button checked the caption is empty, which leads to case 0 and headings
        // without a sign.
        LayOutLensGrid(view.grid(), LensSignCase(CheckedRadioCaption(view, conditions)),
                       view.state().LargeFont == u"true");
    }
}

} // namespace kalvo::client
