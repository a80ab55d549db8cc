#pragma once
// A window whose content is built by its show step: FormShow runs once, when
// the window is first shown, under the application-wide failure handler.

#include <QDialog>

namespace kalvo::client {

class FormDialog : public QDialog
{
public:
    using QDialog::QDialog;
    virtual void FormShow() = 0;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool shown_ = false;
};

} // namespace kalvo::client
