#pragma once
// The dialog that asks for a new account set's name and database name.

#include <QDialog>
#include <QStringList>

class QLineEdit;

namespace kalvo::server {

class CreateSetDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreateSetDialog(QWidget *parent = nullptr);
    // [name, database name] when confirmed, else empty.
    const QStringList &answers() const { return answers_; }

private:
    void confirm();

    QLineEdit *name_;
    QLineEdit *code_;
    QStringList answers_;
};

} // namespace kalvo::server
