#pragma once
// The record chooser: lists the records of a mode (its `readset` rows) and
// lets the user choose one, or tick several goods, or a price of goods.
//
// Called through the window registry as "TFchoose" (masterdata_windows.h) with
// the fields "ChooseMode", "Filter", "ChooseParam", "SelectorUse",
// "GoodsId" and "StoreId"; it gives back:
// - "Selected": "true" after a choice, else "false";
// - "ChosenRows": the chosen rows with every column of the list table, as a
//   JSON array of objects (column name → text, null for NULL), in the order read;
// - "name" and "pvalue": those columns of the first chosen row;
// - "ChosenPrice": the price chosen in "价格选择";
// - "CheckedIds": the ticked ids, in tick order, joined by ",";
// - "Filter": after a choice, empty or "itemindex=" and the chosen category node.
//
// Keys: Esc closes; in the grid Enter chooses (and in the goods list for
// data entry ticks the current row first), the space bar acts as a double
// click, which chooses, or toggles the tick in the goods list for data entry.
// Adding, modifying, deleting and reordering entries, the stock per store and
// the details of other than the two document modes are shown disabled.
// The category tree of the list (none in the store, price and document
// lists) filters it by the selected node's path; "itemindex=" n in Filter
// preselects node n in pre-order, and comes back after a choice when a node
// is selected.

#include "client/masterdata/choose_grid.h"
#include "client/shell/form_dialog.h"
#include "client/shell/window_registry.h"


class QTableWidget;
class QToolButton;
class QTreeWidget;

namespace kalvo::client {

class TFmain;

class TFchoose : public FormDialog
{
public:
    TFchoose(TFmain &main, const WindowRegistry &windows, QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString ChooseMode;
    QString Filter;
    QString ChooseParam;
    QString SelectorUse;
    QString GoodsId;
    QString StoreId;

    // Read by the caller after closing.
    bool Selected = false;
    db::RowSet ChosenRows;
    QString ChosenPrice;
    QList<qint64> CheckedIds;

    WindowResult result() const;

    void FormShow() override;
    void FillGrid();
    // The list of the category at `path` (the selected node's class path).
    void showCategory(const QString &path);
    void SpeedButton1Click(); // tick
    void SpeedButton4Click(); // choose
    void SpeedButton5Click(); // untick
    void SpeedButton6Click(); // details
    void SpeedButton8Click(); // search
    void StringGrid1DblClick();

    QTableWidget *grid() const { return grid_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    ChooseInput input() const;
    QToolButton *addButton(const QString &name, const QString &caption);
    void applyFont();
    void setUpButtons();
    void layOutGrid();
    void showPrices();
    void openList(const QString &sql);
    void showTree();
    void selectPreselectedNode();
    bool treeEvent(QEvent *event);
    // The id in the first column of the current row; nothing on an empty row.
    std::optional<qint64> currentId() const;
    void setTick(bool ticked);
    void chooseRows(const QString &sql);
    int widthSum() const;
    void writeBackWidths();

    TFmain &main_;
    const WindowRegistry &windows_;
    QTreeWidget *tree_;
    QTableWidget *grid_;
    QHash<QString, QToolButton *> buttons_;
    ChooseLayout layout_;
    QList<GridColumn> columns_;
    QString baseSql_;
    db::RowSet list_;
    int shownWidthSum_ = 0;
};

} // namespace kalvo::client
