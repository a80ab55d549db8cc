#pragma once
// The dial-up panel at the top of the four exchange windows: the entries of
// the system's dial-up networking in ComboBox1, buttons that create, edit,
// delete and dial one, and the state of the line in the window's status label.

#include "platform/dialup/dial_up_service.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace kalvo::client {

class DialUpPanel : public QWidget
{
    Q_OBJECT
public:
    // `status` is the window's Label2; `connectedText` its line once connected
    // (DialUpNotesOf). The panel takes the service's events.
    DialUpPanel(dialup::DialUpService &service, QLabel &status, QString connectedText, QWidget *parent = nullptr);

private:
    QToolButton *button(const QString &name, const QString &caption, void (DialUpPanel::*handler)());

    void ComboBox1DropDown();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton7Click();
    void SpeedButton3Click();

    void hangUpAll();
    void reloadEntries();
    // The selected entry's name; empty after "请先选择一个连接。".
    QString selectedEntry();
    // Label2 := `text`, shown at once although the window is busy dialling.
    void showState(const QString &text);

    dialup::DialUpService &service_;
    QLabel &status_;
    QString connectedText_;
    QComboBox *ComboBox1;
};

} // namespace kalvo::client
