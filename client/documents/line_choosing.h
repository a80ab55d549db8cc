#pragma once
// Enter in the line cells of the entry window: moving on, choosing goods or
// subjects (a typed name of one record fills the line at once) and their
// prices, the customer's last prices when they are tracked; and the row
// buttons beside the grids, which choose for their line or, on a viewed
// document, show its goods.

#include "client/documents/cell_moves.h"
#include "client/documents/chosen_record.h"
#include "client/documents/line_price.h"

#include <QHash>

namespace kalvo::client {

class ClientContext;
class DetailGrid;
class EntryDocument;
class EntryLines;
class GridColumns;
class WindowRegistry;
struct EntryOptions;
struct LayoutRow;

class LineChoosing
{
public:
    LineChoosing(ClientContext &context, const WindowRegistry &windows, EntryDocument &document,
                 const EntryOptions &options, const EntryLines &lines);

    void cellKeyPressed(DetailGrid &grid, int key);
    // Row button `number`: 1-7 beside the first grid, 5-8 beside the second.
    void rowButtonClicked(int number);
    // In view mode the row buttons show the goods record, once that window is there.
    bool rowButtonsWork() const;

private:
    using CustomerPrices = QHash<QString, CustomerPrice>; // by goods id
    void moveToCell(DetailGrid &grid, GridCell cell);
    void choosePrice(DetailGrid &grid, int row, int column);
    void chooseLineItem(DetailGrid &grid, int row, int column, const LayoutRow &cell);
    bool fillTypedItem(DetailGrid &grid, int row, const LayoutRow &cell, const QString &typed);
    void fillChosenItems(DetailGrid &grid, int row, int column, const LayoutRow &cell, const QString &typed);
    void fillLine(DetailGrid &grid, int row, const ChosenRecord &item, const CustomerPrices &prices);
    void applyLinePrice(DetailGrid &grid, int row, const ChosenRecord &goods, const CustomerPrices &prices);
    std::optional<StockRow> stockOf(const ChosenRecord &goods);
    CustomerPrices customerPrices();
    void storeLineFilter(const GridColumns &columns, const QString &filter);

    ClientContext &context_;
    const WindowRegistry &windows_;
    EntryDocument &document_;
    const EntryOptions &options_;
    const EntryLines &lines_;
};

} // namespace kalvo::client
