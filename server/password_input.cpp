/*
 * Both public methods get their input through read, which takes a terminal prompt or one piped
 * line and refreshes ended_ each time.
 */
#include "server/password_input.h"

#include "platform/process/terminal_password.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

PasswordInput::PasswordInput(QTextStream &err) : terminal_(process::InputIsTerminal()), in_(stdin), err_(err) {}

QString PasswordInput::read(const QString &prompt)
{
    QString password;
    ended_ = terminal_ ? !process::AskAtTerminal(prompt, err_, &password) : !in_.readLineInto(&password);
    return password;
}

QString PasswordInput::existing(const QString &prompt)
{
    return read(prompt);
}

QString PasswordInput::chosen(const QString &prompt, QString *refusal)
{
    const QString password = read(prompt);
    if (!terminal_)
        return password;
    // The second ended_ test matters: input ending at the repeat yields an empty string, which
    // would match an empty first password.
    const bool typedTwice = !ended_ && read(u"再输入一次："_s) == password && !ended_;
    if (!typedTwice)
        *refusal = ended_ ? u"输入已结束，密码没有设置。"_s : u"两次输入的密码不一致。"_s;
    return password;
}

} // namespace kalvo::server
