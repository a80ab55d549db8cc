#pragma once
// The query window's action bar and row drill as widgets. The kind's buttons
// stand in `Panel2` at their places, flat and 22 high; a button whose
// operation cannot run (not installed, or a window or dialog mode it needs
// not registered) stands there disabled. A click runs its operation on the
// window; "退出(&C)" closes the window. Double click and Enter on the result
// grid run the kind's row drill.

#include "client/query/action_bar.h"
#include "client/query/operation_run.h"

class QAbstractItemView;
class QWidget;

namespace kalvo::client {

// Removes every child of `panel` at once (the action buttons and the
// by-class navigation buttons); they are freed once their events are done,
// so that a button may rebuild the bar from its own click.
void ClearActionPanel(QWidget &panel);
// Makes `buttons` in `panel`, which carries no layout.
void AddActionButtons(QWidget &panel, const QList<ActionButton> &buttons, const QueryOperationContext &context);
void ConnectRowDrill(QAbstractItemView &grid, const QueryOperationContext &context);

} // namespace kalvo::client
