#pragma once
// The client's application object: it runs in the Chinese locale
// (platform/widgets/chinese_locale.h), draws read-only editors as such
// (read_only_look.h), and a failure that an event handler let escape reaches
// the application-wide failure handler instead of ending the program
// unexplained.

#include <QApplication>

namespace kalvo::client {

class ClientApplication : public QApplication
{
    Q_OBJECT

public:
    ClientApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace kalvo::client
