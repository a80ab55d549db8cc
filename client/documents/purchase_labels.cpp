/*
 * Gathers the goods of a document's lines into piece counts and writes them as label rows.
 * GoodsRows and LastColumnCaptioned find the rows and the column in the grid, PiecesByGoods adds
 * up the quantities, and FillPurchaseLabelRows joins the counts to the goods records by id.
 */
#include "client/documents/purchase_labels.h"

#include "client/documents/detail_grid.h"
#include "client/print/label_rows.h"
#include "client/print/print_table.h"
#include "common/wire_number.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::client {

QList<int> GoodsRows(const DetailGrid &grid)
{
    QList<int> rows;
    for (int row = 1; row <= grid.lastRow(); ++row)
        if (!grid.key(row).isEmpty())
            rows << row;
    return rows;
}

int LastColumnCaptioned(const DetailGrid &grid, const QString &caption)
{
    // Searching from the right makes the last of several equal captions win.
    for (int column = grid.columns().columnCount() - 1; column >= kFirstFieldColumn; --column)
        if (grid.columns().rowAt(column)->cfname == caption)
            return column;
    return 0;
}

QList<GoodsPieces> PiecesByGoods(const QList<LabelLine> &lines)
{
    // QHash keeps no insertion order, so the list remembers which goods came first.
    QList<qint64> order;
    QHash<qint64, double> quantities;
    for (const LabelLine &line : lines) {
        if (!quantities.contains(line.goodsId))
            order << line.goodsId;
        quantities[line.goodsId] += QuantityOf(line.quantity);
    }
    QList<GoodsPieces> pieces;
    // Rounding follows the summing: two lines of 1.5 make 3 pieces, not 4.
    for (const qint64 goods : order)
        pieces.append({goods, PiecesOf(quantities[goods])});
    return pieces;
}

void FillPurchaseLabelRows(PrintTable &table, const db::RowSet &goods, const QList<GoodsPieces> &pieces)
{
    QStringList columns;
    for (const db::Column &column : goods.columns())
        columns << column.name;
    const qsizetype idColumn = goods.columnIndex(u"id");
    table.create(columns + QStringList{u"sl"_s});
    for (const GoodsPieces &piece : pieces) {
        for (const db::Row &row : goods) {
            // Goods without a record get no row, and the break below stops at the first match, so
            // a repeated id adds no second label row.
            if (row.integer(idColumn) != piece.goodsId)
                continue;
            QStringList values;
            for (qsizetype column = 0; column < columns.size(); ++column)
                values << row.text(column);
            table.append(values << QString::number(piece.pieces));
            break;
        }
    }
}

} // namespace kalvo::client
