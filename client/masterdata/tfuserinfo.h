#pragma once
// The operators of the account set ("用户信息"), the super user's window:
// the list laid out from the `writeset` rows of "用户信息录入", operators
// added from the staff list and deleted through the server's
// `writeuserinfo`, a password set through the dialog "用户密码" (which
// stores it with `setpassword`; this window never reads nor writes
// `f_password`), the rights in TFqxdefine and the rights scope through
// `writeuserinfo` "权限范围". The super user (id 1) is neither deleted nor
// given rights or a scope. Server replies other than "true" are shown as
// they come.
//
// Called through the window registry as "TFuserinfo", without fields; it
// opens "TFchoose" in "员工选择". The column widths are written back when
// it closes. Keys: Esc closes; Enter or a double click in the grid sets the
// current operator's password.

#include "client/masterdata/list_grid.h"
#include "client/masterdata/list_query.h"
#include "client/shell/form_dialog.h"

class QTableView;
class QToolButton;

namespace kalvo::client {

class ClientContext;

class TFuserinfo : public FormDialog
{
    Q_OBJECT

public:
    explicit TFuserinfo(ClientContext &context, QWidget *parent = nullptr);

    void FormShow() override;
    void SpeedButton1Click(); // add
    void SpeedButton3Click(); // delete
    void SpeedButton5Click(); // password; also Enter and a double click in the grid
    void SpeedButton7Click(); // rights
    void SpeedButton2Click(); // rights scope

    QTableView *grid() const { return view_; }
    const ListGrid &model() const { return grid_; }
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *button(const QString &name, const QString &caption, void (TFuserinfo::*handler)(), int width = 70);
    void list();
    int currentRow() const;
    // The current operator's id, or empty; the super user's answers `superUserText` and empty.
    QString currentId(const QString &superUserText);
    // Sends `writeuserinfo`; a reply other than "true" is shown as it comes.
    bool write(const QString &operation, const QString &text);
    // `columns` of the operator `id`; empty when he is gone.
    QStringList readOperator(const QString &id, const QStringList &columns);

    ClientContext &context_;
    QTableView *view_;
    ListGrid grid_;
    RecordListLayout layout_;
};

} // namespace kalvo::client
