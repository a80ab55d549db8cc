#pragma once
// One page of the layout table editor: the name box (and set-name box), the
// buttons "打开", "添加", "插入", "删除", "清空" (and "复制", "粘贴"), and the
// grid on the rows of the name and set name. Enter in a set-name box, or in
// the catalogue page's name box, opens; Enter in another name box selects the
// first listed name that contains the text. Changing a box closes the grid.
// Enter in the grid moves to the next cell, past the last row it adds one.

#include "client/print/layout_pages.h"
#include "client/print/layout_table_edits.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QTableView;

namespace kalvo::client {

class LayoutRowsModel;
class PickListDelegate;

class LayoutTablePage : public QWidget
{
    Q_OBJECT

public:
    LayoutTablePage(db::Connection &health, const LayoutPage &page, QWidget *parent = nullptr);

    const LayoutPage &page() const { return page_; }
    QComboBox *nameBox() const { return nameBox_; }
    QComboBox *setBox() const { return setBox_; }
    QTableView *grid() const { return grid_; }
    LayoutRowsModel &rows() const { return *rows_; }
    QStringList listedNames() const;
    // Puts `button` at the end of the page's buttons.
    void addButton(QPushButton *button);

    // Lists the names (and set names) of the table; every box starts empty.
    void fillNames();
    void Open();
    void Add();
    void Insert();
    void Delete();
    void Clear();
    void Copy();
    void Paste();
    void SelectContaining();
    // Writes the cell being edited, if any.
    void postPending();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *button(const QString &caption);
    QWidget *buildBoxes();
    void watchEnter(QComboBox *box);
    LayoutKey key() const;
    // Shows `message` and answers false when the name box is empty.
    bool nameGiven(const QString &message);
    // For "打开": the name box, and the set-name box where there is one, must be filled.
    bool boxesGiven();
    void listName(QComboBox *box, const QString &name);
    void closeGrid();
    void moveOn();

    db::Connection &health_;
    const LayoutPage &page_;
    QComboBox *nameBox_;
    QComboBox *setBox_ = nullptr;
    QTableView *grid_;
    LayoutRowsModel *rows_;
    PickListDelegate *delegate_;
    QHBoxLayout *buttons_;
    std::optional<LayoutCopy> copy_;
};

} // namespace kalvo::client
