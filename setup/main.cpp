// The setup launcher. Its window is built with the installer layer.

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pinstall"));
    return 0;
}
