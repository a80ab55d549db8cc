#include "platform/process/terminal_password.h"

#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace kalvo::process {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
termios terminalAsFound;

void RestoreTerminalAndEnd(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &terminalAsFound);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The terminal without echo (the newline still shows) while it lives; a
// signal that ends the program meanwhile gives the terminal its echo back first.
class EchoOff
{
public:
    EchoOff()
    {
        tcgetattr(STDIN_FILENO, &terminalAsFound);
        termios quiet = terminalAsFound;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        for (int signal : kEndingSignals)
            std::signal(signal, RestoreTerminalAndEnd);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        tcsetattr(STDIN_FILENO, TCSANOW, &terminalAsFound);
        for (int signal : kEndingSignals)
            std::signal(signal, SIG_DFL);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;
};

// One line of the terminal, read byte by byte so that nothing after it is
// taken; false when the input ends before a line does.
bool ReadTerminalLine(QByteArray *line)
{
    char c;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (c == '\n')
            return true;
        *line += c;
    }
}

} // namespace

bool InputIsTerminal()
{
    return isatty(STDIN_FILENO);
}

bool AskAtTerminal(const QString &prompt, QTextStream &err, QString *answer)
{
    const EchoOff quiet;
    err << prompt << Qt::flush;
    QByteArray line;
    const bool read = ReadTerminalLine(&line);
    if (!read)
        err << Qt::endl;
    *answer = QString::fromLocal8Bit(line);
    return read;
}

} // namespace kalvo::process
