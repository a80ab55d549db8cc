#pragma once
// The setup launcher's window "《Vendaro》行业管理软件系列": a panel that lists
// the editions of the family, a list to choose one, and buttons that start the
// chosen edition's installer or the database server's from the launcher's
// folder. The panel's link opens the installation steps page of the current
// folder. Each button and the link tell in a message box what they started
// or opened, or why they could not. The window sees every key first: Esc
// anywhere closes it.

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;

namespace kalvo::setup {

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // `launcherFolder` is where the edition folders and "INTERBASE" lie.
    explicit TForm1(const QString &launcherFolder, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SpeedButton1Click(); // the chosen edition's installer
    void SpeedButton4Click(); // the database server's installer
    void Label11Click();      // the installation steps page
    // Starts `program` of the medium, the installer of `what`, and says so or why not.
    void startInstaller(const QString &what, const QString &program);
    void paintLink(bool underMouse);

    QString launcherFolder_;
    QFrame *panel_;
    QLabel *link_;
    QComboBox *editions_;
};

} // namespace kalvo::setup
