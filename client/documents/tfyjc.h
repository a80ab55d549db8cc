#pragma once
// "月结存": closes the open month under the name typed. The window shows the
// open month's first day and the business date, proposes the business
// date's year and month as the name, checks on the client what it can
// (month_end.h), asks, and calls the server's `yjc`. It closes only when the
// server reports the month closed, and then moves the business date to the
// new month's first day; every other reply stays on screen.
// Enter in the name box closes the month as the button does; Esc closes the window.

#include "client/shell/form_dialog.h"

class QLabel;
class QLineEdit;

namespace kalvo::client {

class ClientContext;

class TFyjc : public FormDialog
{
    Q_OBJECT

public:
    explicit TFyjc(ClientContext &context, QWidget *parent = nullptr);

    void FormShow() override;
    // "月结存(&Y)".
    void SpeedButton1Click();

protected:
private:
    QWidget *buildNotice();
    QWidget *buildForm();
    QWidget *buildButtons();

    ClientContext &context_;
    QLineEdit *monthName_; // "Edit1"
    QLabel *start_;        // "Label5"
    QLabel *end_;          // "Label7"
};

} // namespace kalvo::client
