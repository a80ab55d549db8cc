// Pinstall: the setup launcher at the top of the installation medium. Its
// window starts the installers that lie in the folders beside it.

#include "setup/tform1.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kalvo::setup::TForm1 form(QCoreApplication::applicationDirPath());
    form.show();
    return app.exec();
}
