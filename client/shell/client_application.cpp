/*
 * Sets up locale and look once in the constructor, then catches whatever an event handler throws
 * before it can unwind into Qt's event loop.
 */
#include "client/shell/client_application.h"

#include "client/shell/failure_handler.h"
#include "platform/widgets/chinese_locale.h"
#include "platform/widgets/read_only_look.h"

namespace kalvo::client {

ClientApplication::ClientApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    widgets::UseChineseLocale(*this);
    widgets::UseReadOnlyLook(*this);
}

bool ClientApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        AppException(std::current_exception());
        // The event counts as not handled.
        return false;
    }
}

} // namespace kalvo::client
