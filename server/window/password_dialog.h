#pragma once
// The dialog that asks for a new password of 超级用户 twice: at the start of
// a server whose books have none yet, and for a new account set.

#include <QDialog>

class QLineEdit;

namespace kalvo::server {

class PasswordDialog : public QDialog
{
    Q_OBJECT

public:
    // `purpose` says what the password is for (a line above the fields).
    explicit PasswordDialog(const QString &purpose, QWidget *parent = nullptr);
    // The password, once confirmed.
    const QString &password() const { return password_; }

private:
    void confirm();

    QLineEdit *first_;
    QLineEdit *second_;
    QString password_;
};

} // namespace kalvo::server
