/*
 * Builds the action buttons and connects the result grid's row drill, running the operations
 * through Guarded. AddActionButtons only adds, so rebuilding a bar means calling ClearActionPanel
 * first.
 */
#include "client/query/window/action_bar_widgets.h"

#include "client/masterdata/list_view.h"
#include "client/query/query_operation_names.h"
#include "client/shell/failure_handler.h"
#include "platform/widgets/enter_key.h"

#include <QAbstractItemView>
#include <QToolButton>

namespace kalvo::client {

namespace {

// Enter in the grid drills as a double click does, whatever the shift keys.
class EnterDrills : public QObject
{
    Q_OBJECT

public:
    // The grid owns the filter, so it lives as long as the grid and nobody else has to delete it.
    EnterDrills(QAbstractItemView &grid, const QueryOperationContext &context) : QObject(&grid), context_(context)
    {
        grid.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!widgets::IsEnterPress(*event))
            return false;
        Guarded([this] { RunRowDrill(context_); });
        // Returning true keeps the grid from handling the same Enter itself.
        return true;
    }

private:
    QueryOperationContext context_;
};

} // namespace

void ClearActionPanel(QWidget &panel)
{
    for (QWidget *child : panel.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}

void AddActionButtons(QWidget &panel, const QList<ActionButton> &buttons, const QueryOperationContext &context)
{
    for (const ActionButton &button : buttons) {
        QToolButton *tool = FlatButton({}, button.caption);
        // Changing a widget's parent hides it, hence the show() at the end of the loop.
        tool->setParent(&panel);
        tool->setGeometry(button.left, button.top, button.width, kActionButtonHeight);
        if (button.operation == kCloseQuery) {
            // The window is looked up now, not at the click, so the panel must already stand in
            // it.
            QObject::connect(tool, &QToolButton::clicked, panel.window(), &QWidget::close);
        } else {
            tool->setEnabled(CanRunQueryOperation(context, button.operation));
            // Context and operation are copied because the click comes long after this loop has
            // ended.
            QObject::connect(tool, &QToolButton::clicked, tool, [context, operation = button.operation] {
                Guarded([&] { RunQueryOperation(context, operation); });
            });
        }
        tool->show();
    }
}

// Call once per grid: a second call would connect the double click again and run the drill twice.
void ConnectRowDrill(QAbstractItemView &grid, const QueryOperationContext &context)
{
    new EnterDrills(grid, context);
    QObject::connect(&grid, &QAbstractItemView::doubleClicked, &grid,
                     [context] { Guarded([&] { RunRowDrill(context); }); });
}

} // namespace kalvo::client

#include "action_bar_widgets.moc"
