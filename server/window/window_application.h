#pragma once
// The server's application object when it shows its window: like the
// client, it runs in the Chinese locale with Qt's own texts in Chinese
// (platform/widgets/chinese_locale.h), so that the context menus of its
// input fields and the standard buttons of its dialogs are Chinese under any
// LANG.

#include <QApplication>

namespace kalvo::server {

class WindowApplication : public QApplication
{
    Q_OBJECT

public:
    WindowApplication(int &argc, char **argv);
};

} // namespace kalvo::server
