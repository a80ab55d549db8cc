#pragma once
// Where the administration commands take passwords from: standard input.
// At a terminal each password is asked for with a prompt and read without
// echo, a new one typed twice; from a pipe or a file it is one line, read
// without a prompt, as scripts give it.

#include <QString>
#include <QTextStream>

namespace kalvo::server {

class PasswordInput
{
public:
    // Prompts go to `err`.
    explicit PasswordInput(QTextStream &err);

    bool atTerminal() const { return terminal_; }
    // Whether the input has ended (what was read then is empty).
    bool ended() const { return ended_; }
    // A password that exists elsewhere (a database role's, an SMS account's).
    QString existing(const QString &prompt);
    // A new password; at a terminal it is typed twice, and when the two
    // differ or the input ends first `refusal` says so.
    QString chosen(const QString &prompt, QString *refusal);

private:
    QString read(const QString &prompt);

    bool terminal_;
    bool ended_ = false;
    QTextStream in_;
    QTextStream &err_;
};

} // namespace kalvo::server
