#pragma once
// The column chooser "设置": which fields an entry layout shows (SetKind
// "录入", EntryPart "主表" or "细表"), or which conditions or result columns a
// query shows (SetKind "查询", QueryPart "查询条件" or "查询结果"), in which
// order, with which captions, widths, positions and defaults. The check list
// holds every row of the part with a caption; the grid the chosen ones, in
// order. OK saves them and sets Changed; Cancel and Esc save nothing (Esc
// and the close button ask first when the choice was changed).
// Adding and removing user-defined fields is not offered: their buttons stay
// hidden. Opened through its door `ColumnSettings` (client/core/print_doors.h).

#include "client/print/column_choice.h"
#include "client/shell/form_dialog.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableView;

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class ChosenItemsModel;
class PickListDelegate;

class TFset : public FormDialog
{
    Q_OBJECT

public:
    explicit TFset(db::Connection &health, QWidget *parent = nullptr);

    QString SetKind;   // "录入" or "查询"
    QString SetName;   // `wname` or `rname`
    QString QueryPart; // "查询条件" or "查询结果"
    QString EntryPart; // "主表" or "细表"
    bool Changed = false;

    void FormShow() override;
    void SelectAll();
    void ClearAll();
    void OkClick();

protected:
    bool holdsUnsavedChanges() override;

private:
    ChoicePart part() const;
    void setUpGrid(ChoiceKind kind);
    void fillLists(const ChoicePart &part);
    void itemChanged(QListWidgetItem *item);
    QPushButton *addButton(const QString &caption);

    db::Connection &health_;
    QString EntryTable;
    QList<PartRow> rows_;
    QListWidget *list_;
    QTableView *grid_;
    PickListDelegate *delegate_;
    ChosenItemsModel *model_ = nullptr;
    QList<ChosenItem> shownAtStart_; // the chosen items as stored, to tell a change
    bool filling_ = false;
};

} // namespace kalvo::client
