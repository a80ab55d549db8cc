#pragma once
// The category chooser: shows the category tree of ClassKind and hands the
// path of the chosen node back. "选中(&Z)", a double click or Enter on a node
// puts its path into the path box; "清除(&E)" empties the box; "确定(&O)" or
// Enter in the box chooses the box's text (an empty path too); "取消(&C)"
// and Esc close without a choice. The tree is read-only here: the editing
// buttons, their pop-up items and "保存类别树(&S)" stay disabled until tree
// editing comes.

#include "client/shell/form_dialog.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kalvo::client {

class RemoteData;

class TFcchoose : public FormDialog
{
public:
    explicit TFcchoose(RemoteData &server, QWidget *parent = nullptr);

    QString ClassKind;  // set before showing
    bool Selected = false;
    QString ChosenPath; // the path box's text at "确定(&O)"

    void FormShow() override;
    void ChooseNode();
    void ClearPath();
    void OkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildButtons();
    QPushButton *addButton(const QString &caption, QWidget *parent);
    void addMenuItem(const QString &caption, std::function<void()> action);

    RemoteData &server_;
    QTreeWidget *tree_;
    QLineEdit *path_;
};

} // namespace kalvo::client
