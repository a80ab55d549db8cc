#pragma once
// The record chooser: lists the records of a mode (its `readset` rows) and
// lets the user choose one, or tick several goods, or a price of goods.
//
// Opened through its door RecordChooser (client/core/chooser_doors.h): the
// mode, the filter, the chooser's parameter and use, the goods and the store
// of a price or stock list, and a caption; it gives back whether a row was
// chosen, the chosen rows, the price chosen in "价格选择", the ticked ids in
// tick order, and the filter after a choice (empty, or "itemindex=" and the
// chosen category node).
//
// Keys: Esc closes; in the grid Enter chooses (and in the goods list for
// data entry ticks the current row first), the space bar acts as a double
// click, which chooses, or toggles the tick in the goods list for data entry.
//
// Managing: "添加(&I)" and "详细资料(&S)" open the record editor
// (`RecordEditor`, client/core/record_doors.h) and stay disabled until it
// is registered. After an add
// or a modify the list shows the saved record ("id=" in Filter). In the
// partner modes "选(&X)"/"不选(&U)" modify and delete partners (the delete
// through the server's `writeBaseinfo`, whose refusal is shown); in a pick
// list (table "systemparam", read in id order) they modify and delete
// entries, and "查询(&Q)"/"详细资料(&S)" move the current entry up and down
// (the two rows swap their entries in one apply). "库存分布(&F)" fills the
// scratch table "readtemp" and opens "TFqdetail" (disabled until registered).
// The lens-attribute modes choose the list rows of the chosen value.
// The category tree of the list (none in the store, price and document
// lists) filters it by the selected node's path (a partner list kept to some
// classes shows only their branches and lists only their partners); "itemindex=" n in Filter
// preselects node n in pre-order, and comes back after a choice when a node
// is selected.

#include "client/masterdata/choose_grid.h"
#include "client/core/chooser_doors.h"
#include "client/shell/form_dialog.h"
#include "client/core/record_doors.h"
#include "client/shell/window_registry.h"

class QTableWidget;
class QToolButton;
class QTreeWidget;

namespace kalvo::client {

class ClientContext;

class TFchoose : public FormDialog
{
    Q_OBJECT

public:
    TFchoose(ClientContext &context, const WindowRegistry &windows, QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString ChooseMode;
    QString Filter;
    QString ChooseParam;
    QString SelectorUse;
    QString GoodsId;
    QString StoreId;
    QStringList PartnerClasses; // a partner list offers only partners under these class tops

    // Read by the caller after closing.
    bool Selected = false;
    db::RowSet ChosenRows;
    QString ChosenPrice;
    QList<qint64> CheckedIds;

    RecordChooser::Result result() const;

    void FormShow() override;
    void FillGrid();
    // The list of the category at `path` (the selected node's class path).
    void showCategory(const QString &path);
    void SpeedButton1Click(); // tick; modify a partner or an entry
    void SpeedButton2Click(); // add
    void SpeedButton4Click(); // choose
    void SpeedButton5Click(); // untick; delete a partner or an entry
    void SpeedButton6Click(); // details; move an entry down
    void SpeedButton7Click(); // stock per store
    void SpeedButton8Click(); // search; move an entry up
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
    void setUpRoles();
    void setRole(const QString &button, const QString &caption, int glyph, bool enabled);
    void layOutGrid();
    void showPrices();
    void openList(const QString &sql);
    void showTree();
    void hideOtherPartnerClasses();
    void selectPreselectedNode();
    bool treeEvent(QEvent *event);
    // The id in the first column of the current row; nothing on an empty row.
    std::optional<qint64> currentId() const;
    void setTick(bool ticked);
    void chooseRows(const QString &sql);
    QString currentText(int column) const;
    bool pickList() const;
    void search();
    void showDetails();
    // The record `id` of the list in the editor, read-only.
    void showRecord(qint64 id);
    // The partner kind of the partner `id` by its category; empty when there is none.
    QString partnerKind(qint64 id);
    void modifyPartner();
    void modifyEntry();
    void deletePartner();
    void deleteEntry();
    void moveEntry(int step);
    // Opens the list again as it was and makes grid row `row` (or the last) current.
    void reopenAt(int row);
    // Makes grid row `row`, or the last, current.
    void goToRow(int row);
    // Opens the record editor on `entry`; `id` 0 adds a record.
    RecordEditor::Result openEditor(const QString &entry, const QString &action, qint64 id);
    int widthSum() const;
    void writeBackWidths();

    ClientContext &context_;
    const WindowRegistry &windows_;
    QTreeWidget *tree_;
    QTableWidget *grid_;
    QHash<QString, QToolButton *> buttons_;
    ChooseLayout layout_;
    QList<GridColumn> columns_;
    QString baseSql_;
    QString listSql_; // the query of the list shown
    db::RowSet list_;
    int shownWidthSum_ = 0;
};

} // namespace kalvo::client
