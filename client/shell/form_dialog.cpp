#include "client/shell/form_dialog.h"

#include "client/shell/failure_handler.h"

namespace kalvo::client {

void FormDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    Guarded([this] { FormShow(); });
}

} // namespace kalvo::client
