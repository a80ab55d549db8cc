#pragma once
// Answers the modal dialogs of the client in tests: each dialog that comes
// up runs the next scripted step (fill its boxes, press OK …). A dialog
// without a step left is cancelled and recorded, so a test never hangs.

#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace kalvo::client {
class TFdialog;
}

namespace kalvo::test {

class ModalDriver : public QObject
{
    Q_OBJECT

public:
    using Step = std::function<void(QDialog &dialog)>;

    ModalDriver();
    ModalDriver &then(Step step);
    bool done() const { return steps_.isEmpty(); }
    // Titles of the dialogs met, in order; and of those cancelled for want of a step.
    const QStringList &seen() const { return seen_; }
    const QStringList &unexpected() const { return unexpected_; }

private:
    void tick();

    QTimer timer_;
    QList<Step> steps_;
    QStringList seen_;
    QStringList unexpected_;
    bool busy_ = false;
};

// Steps for TFdialog's session modes.
ModalDriver::Step LogInAs(const QString &user, const QString &password);
ModalDriver::Step ConfirmWorkDate(const QString &date);
ModalDriver::Step ChooseAccountSet(const QString &name, bool chooseFirst);
ModalDriver::Step CancelDialog();
// Types `texts` into the boxes "edit1", "edit2" … of a TFdialog in `mode` and presses OK.
ModalDriver::Step FillDialog(const QString &mode, const QStringList &texts);
// Types `address` into the server-address dialog and presses OK.
ModalDriver::Step TypeServerAddress(const QString &address);

// Runs `step` on the next modal dialog that opens above `under` (a dialog
// that a step of the driver is working in), then closes it.
void OnNestedDialog(QWidget &under, std::function<void(QDialog &)> step);

// Processes events until `ready` holds or `ms` pass; answers whether it held.
bool WaitFor(const std::function<bool()> &ready, int ms = 30000);

} // namespace kalvo::test
