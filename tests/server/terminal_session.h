#pragma once
// A program run at a pseudo-terminal, as an administrator types to it: its
// standard input, output and error are the terminal.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>
#include <sys/types.h>

namespace kalvo::test {

class TerminalSession
{
public:
    TerminalSession(const QString &program, const QStringList &arguments,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // Kills what still runs of the program's session.
    ~TerminalSession();
    TerminalSession(const TerminalSession &) = delete;
    TerminalSession &operator=(const TerminalSession &) = delete;

    // Reads what the program writes until `text` appears after the point
    // that the previous waitFor reached, within `ms`; true when it did.
    bool waitFor(const QString &text, int ms = 60000);
    // Types `line` and Enter.
    void type(const QString &line);
    // Types the end of input (Ctrl-D at the start of a line).
    void endInput();
    // Waits for the program's end: its exit code, or -1 when it was killed or still runs after `ms`.
    int finish(int ms = 60000);
    // Whether the terminal echoes what is typed.
    bool echoes() const;
    // Everything the terminal showed.
    QString shown() const { return QString::fromUtf8(shown_); }
    pid_t processId() const { return pid_; }

private:
    // Adds what the program writes within `ms` to shown_; false when it wrote nothing more.
    bool readSome(int ms);

    pid_t pid_ = -1;
    int terminal_ = -1;
    QByteArray shown_;
    qsizetype seen_ = 0;
    int status_ = -1;
    bool reaped_ = false;
};

} // namespace kalvo::test
