/*
 * Applies the Chinese locale as soon as the Qt application object is constructed.
 */
#include "server/window/window_application.h"

#include "platform/widgets/chinese_locale.h"

namespace kalvo::server {

WindowApplication::WindowApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    widgets::UseChineseLocale(*this);
}

} // namespace kalvo::server
