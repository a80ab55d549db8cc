// The query window's grid fill of 100,000 decoded rows of 12 columns (a
// hidden id, three texts and eight figures) into the result grid, against
// converting the same values to text with the data layer's own conversion
// into rows of the same shape. The grid makes a cell's text when it is read,
// so the fill alone ("ratio query_grid_fill_100k <value>") does less than
// the baseline; "ratio query_grid_read_100k <value>" fills and then reads
// every cell once, as a print or an export does (baseline time over ours,
// the best of several rounds each).

#include "client/query/grid_fill.h"
#include "client/query/query_state.h"
#include "client/query/readset_rows.h"
#include "client/query/result_columns.h"
#include "client/query/result_grid.h"
#include "platform/db/row_set.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

using namespace kalvo;

namespace {

constexpr int kRows = 100000;
constexpr int kRounds = 5;

QList<client::ReadsetRow> Layout()
{
    const QStringList captions = {QString(),  "商品编号", "商品全名", "单位",   "库存数量", "批发价",
                                  "库存金额", "零售价",   "进货价",   "调拨价", "数量",     "金额"};
    QList<client::ReadsetRow> rows;
    for (qsizetype i = 0; i < captions.size(); ++i)
        rows << client::ReadsetRow{.efname = u"f%1"_s.arg(i), .cfname = captions[i], .width = 80};
    return rows;
}

db::RowSet Records()
{
    QList<db::Column> columns{{"id", db::ColumnType::Integer},
                              {"number", db::ColumnType::Text},
                              {"name", db::ColumnType::Text},
                              {"unit", db::ColumnType::Text}};
    for (int i = 0; i < 8; ++i)
        columns << db::Column{u"v%1"_s.arg(i), db::ColumnType::Float};
    db::RowSet records(columns);
    records.reserve(kRows);
    for (int row = 0; row < kRows; ++row) {
        QVariantList values{row + 1, u"SP%1"_s.arg(row, 6, 10, QChar(u'0')), u"商品%1号"_s.arg(row), u"瓶"_s};
        for (int i = 0; i < 8; ++i)
            values << (row % 977) * 0.3719 + i * 1.25 + (i == 3 ? 0.000004 : 0.0);
        records.append(values);
    }
    return records;
}

double Best(const std::function<double()> &round)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < kRounds; ++i)
        best = std::min(best, round());
    return best;
}

double OurFill(const db::RowSet &records, bool readsEveryCell)
{
    client::ResultGrid grid;
    client::LayOutResultColumns(grid, Layout());
    client::QueryState state;
    state.QueryKind = u"库存查询"_s;
    state.CanSeeCost = true;
    state.FillRow = 1;
    QElapsedTimer timer;
    timer.start();
    client::FillGridRows(grid, state, records, {}, u"2024-01-01"_s);
    if (readsEveryCell) {
        qsizetype characters = 0;
        for (int row = 1; row < grid.gridRows(); ++row)
            for (int column = 0; column < grid.gridColumns(); ++column)
                characters += grid.cell(column, row).size();
        if (characters == 0)
            throw std::runtime_error("the grid is empty");
    }
    return double(timer.nsecsElapsed());
}

// Every value to text, into rows of the grid's width.
double BaselineText(const db::RowSet &records)
{
    QList<QStringList> rows;
    QElapsedTimer timer;
    timer.start();
    rows.reserve(records.size());
    for (qsizetype row = 0; row < records.size(); ++row) {
        const db::Row record = records.row(row);
        QStringList cells(records.columnCount() + 1);
        for (qsizetype field = 0; field < records.columnCount(); ++field)
            cells[field] = record.text(field);
        rows.append(std::move(cells));
    }
    return double(timer.nsecsElapsed());
}

} // namespace

int main()
{
    const db::RowSet records = Records();
    const double baseline = Best([&] { return BaselineText(records); });
    const double fill = Best([&] { return OurFill(records, false); });
    const double read = Best([&] { return OurFill(records, true); });
    std::printf("ratio query_grid_fill_100k %.3f\n", baseline / fill);
    std::printf("ratio query_grid_read_100k %.3f\n", baseline / read);
    return 0;
}
