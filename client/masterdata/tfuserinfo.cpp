/*
 * Shows the operators in a grid and turns button presses, a double click and Enter into actions.
 * FormShow fills the grid through list(), which also keeps the layout that later gives the SQL for
 * reading a single row again. Adding, deleting and changing the scope send an operation and a text
 * through write(), and the grid is touched only after a true reply. Deleting, password, rights and
 * scope find their operator from the view's current row. Closing passes through done(), which
 * stores the column widths.
 */
#include "client/masterdata/tfuserinfo.h"

#include "client/masterdata/choose_query.h"
#include "client/masterdata/list_view.h"
#include "client/masterdata/tfqxdefine.h"
#include "client/masterdata/user_list.h"
#include "client/core/chooser_doors.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/shell/window_door.h"
#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/enter_key.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Serves both as the chooser's mode and as its caption, so rewording it for display would also
// change the mode.
const QString kStaffMode = u"员工选择"_s;
// Shared by the rights and the scope buttons, which both refuse the super user.
const QString kAllRights = u"超级用户具有所有的权限。"_s;

} // namespace

// The view and the bar are created without a parent; the layout set on this window adopts both, so
// the dialog owns them.
TFuserinfo::TFuserinfo(ClientContext &context, QWidget *parent)
    : FormDialog(parent), context_(context), view_(new QTableView)
{
    setObjectName(u"Fuserinfo"_s);
    setWindowTitle(u"用户信息"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto *bar = new QWidget;
    bar->setObjectName(u"Notebook1"_s);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(button(u"SpeedButton1"_s, u"添加(&I)"_s, &TFuserinfo::SpeedButton1Click));
    buttons->addWidget(button(u"SpeedButton3"_s, u"删除(&D)"_s, &TFuserinfo::SpeedButton3Click));
    buttons->addWidget(button(u"SpeedButton5"_s, u"密码(&M)"_s, &TFuserinfo::SpeedButton5Click));
    buttons->addWidget(button(u"SpeedButton7"_s, u"权限(&Q)"_s, &TFuserinfo::SpeedButton7Click));
    buttons->addWidget(button(u"SpeedButton2"_s, u"权限范围(&F)"_s, &TFuserinfo::SpeedButton2Click, 94));
    buttons->addStretch();
    // A null handler leaves the button unconnected, so its click can go straight to reject.
    QToolButton *close = button(u"SpeedButton6"_s, u"退出(&C)"_s, nullptr);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);

    view_->setObjectName(u"StringGrid1"_s);
    SetUpListView(*view_, grid_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->installEventFilter(this);
    connect(view_, &QTableView::doubleClicked, this, [this] { Guarded([this] { SpeedButton5Click(); }); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);
    resize(614, 426);
}

QToolButton *TFuserinfo::button(const QString &name, const QString &caption, void (TFuserinfo::*handler)(), int width)
{
    QToolButton *tool = FlatButton(name, caption);
    tool->setFixedSize(width, 25);
    if (handler)
        connect(tool, &QToolButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    return tool;
}

void TFuserinfo::FormShow()
{
    list();
    view_->setFocus();
}

// The grid laid out anew from the layout rows, then every operator.
void TFuserinfo::list()
{
    // The layout is kept as a member because SpeedButton2Click builds the SQL of one row from it.
    // The columns must be laid out before the rows are filled in.
    layout_ = ReadUserListLayout(context_.settingsDatabase());
    grid_.layOut(layout_.gridColumns());
    ShowListColumns(*view_, grid_);
    if (const QString sql = UserListSql(layout_); !sql.isEmpty())
        grid_.fill(context_.data().open(DataSetProvider1, sql));
}

int TFuserinfo::currentRow() const
{
    // Without a valid current index the row is -1, a value the callers hand straight to
    // grid_.id().
    return view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
}

QString TFuserinfo::currentId(const QString &superUserText)
{
    const QString id = grid_.id(currentRow());
    // The super user yields an empty id, so callers need one test for both "no operator" and "not
    // allowed".
    if (id == u"1"_s) {
        ui::ShowMessage(superUserText);
        return {};
    }
    return id;
}

bool TFuserinfo::write(const QString &operation, const QString &text)
{
    const QString reply = context_.data().call(u"writeuserinfo"_s, {operation, text});
    // A name before `::` is looked up only among namespaces, types and templates, so the local
    // `reply` does not hide the namespace.
    if (reply == reply::kTrue)
        return true;
    ui::ShowMessage(reply);
    return false;
}

QStringList TFuserinfo::readOperator(const QString &id, const QStringList &columns)
{
    const QString sql = OperatorSql(id, columns);
    // Empty SQL counts as no rows and ends like a deleted operator, with an empty list. Otherwise
    // there is one value per column, in the order asked.
    const db::RowSet rows = sql.isEmpty() ? db::RowSet() : context_.data().open(DataSetProvider1, sql);
    if (rows.isEmpty())
        return {};
    QStringList values;
    for (const QString &column : columns)
        values << rows.first().text(column);
    return values;
}

void TFuserinfo::SpeedButton1Click()
{
    const RecordChooser::Result chosen =
        Open<RecordChooser>(context_, {.chooseMode = kStaffMode, .caption = kStaffMode});
    if (!chosen.selected || chosen.rows.isEmpty())
        return;
    const db::Row &staff = chosen.rows.first();
    if (write(u"添加"_s, WritePipeList({staff.text(u"number"_s), staff.text(u"name"_s)})))
        list();
}

void TFuserinfo::SpeedButton3Click()
{
    // Taken before list() rebuilds the grid. With five operators in an unchanged order, deleting
    // row 2 selects the one that was in row 3; deleting row 4 leaves four rows, so the test below
    // selects nothing.
    const int row = currentRow();
    const QString id = currentId(u"超级用户不能被删除。"_s);
    if (id.isEmpty() || !ui::AskYesNo(u"用户删除后，将不可恢复，是否真的删除？"_s))
        return;
    if (!write(u"删除"_s, id))
        return;
    list();
    if (row < grid_.rowCount())
        view_->setCurrentIndex(grid_.index(row, 1));
}

// The dialog stores the password through the server and shows its refusals.
void TFuserinfo::SpeedButton5Click()
{
    // Asks the grid directly instead of currentId(), so the super user's password can be set here
    // too.
    const QString id = grid_.id(currentRow());
    if (id.isEmpty())
        return;
    if (const QStringList name = readOperator(id, {u"name"_s}); !name.isEmpty())
        context_.ShowDialog(u"用户密码"_s, {name.first(), QString()});
}

void TFuserinfo::SpeedButton7Click()
{
    const std::optional<qint64> id = IdIn(currentId(kAllRights));
    if (!id)
        return;
    TFqxdefine rights(context_, this);
    rights.UserId = *id;
    rights.exec();
}

// The scope goes through the server; the row shows what it stored.
void TFuserinfo::SpeedButton2Click()
{
    const int row = currentRow();
    const QString id = currentId(kAllRights);
    // An existing operator gives two entries even when both are blank, so an empty list means
    // there is nobody to work on.
    const QStringList scope = id.isEmpty() ? QStringList() : readOperator(id, {u"store"_s, u"sell"_s});
    if (scope.isEmpty())
        return;
    const QStringList answers = context_.ShowDialog(u"权限范围"_s, scope);
    if (answers.isEmpty())
        return;
    // The answers keep the order of the columns read above, store then sell; value() gives an
    // empty text for a missing one. Only this row is read again.
    if (write(u"权限范围"_s, WritePipeList({id, answers.value(0), answers.value(1)})))
        grid_.setRecord(row, context_.data().open(DataSetProvider1, RecordSql(layout_, id)));
}

void TFuserinfo::done(int result)
{
    // Widths are stored by column title, before the dialog closes; columns 0 and 1 are left out.
    QList<QPair<QString, int>> widths;
    for (int k = 2; k < grid_.columnCount(); ++k)
        widths.append({grid_.columns()[k].title, view_->columnWidth(k)});
    WriteUserListWidths(context_.settingsDatabase(), widths);
    FormDialog::done(result);
}

bool TFuserinfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && widgets::IsEnterPress(*event)) {
        Guarded([this] { SpeedButton5Click(); });
        // Reporting Enter as handled keeps it from the table view and from the dialog's own Enter
        // handling.
        return true;
    }
    return FormDialog::eventFilter(watched, event);
}

} // namespace kalvo::client
