#pragma once
// A window whose content is built by its show step: FormShow runs once, when
// the window is first shown, under the application-wide failure handler.
// A window that edits something tells whether it holds unsaved changes; Esc
// and the close button then ask before they throw them away, and the default
// answer keeps the window open. Its own buttons that leave (放弃退出) and
// reject() close without asking.

#include <QDialog>

namespace kalvo::client {

class FormDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;
    virtual void FormShow() = 0;

protected:
    virtual bool holdsUnsavedChanges() { return false; }
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mayLeave();
    bool shown_ = false;
};

} // namespace kalvo::client
