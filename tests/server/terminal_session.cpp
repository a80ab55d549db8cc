/*
 * Starts a program on a pseudo-terminal and drives it through the parent's end, terminal_. Output
 * read there gathers in shown_, which waitFor searches onward from seen_. The program is reaped
 * once, by finish or by the destructor, and reaped_ records that finish did it.
 */
#include "tests/server/terminal_session.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace kalvo::test {
namespace {

// The words as execve takes them: pointers into `words`, ending with a null pointer.
std::vector<char *> Pointers(QList<QByteArray> &words)
{
    std::vector<char *> pointers;
    for (QByteArray &word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

TerminalSession::TerminalSession(const QString &program, const QStringList &arguments,
                                 const QProcessEnvironment &environment)
{
    QList<QByteArray> words{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        words << argument.toLocal8Bit();
    QList<QByteArray> variables;
    for (const QString &variable : environment.toStringList())
        variables << variable.toLocal8Bit();
    // Built before the fork, so the child has nothing left to do but execve. The pointers lead
    // into words and variables, which have to stay unchanged until then.
    const std::vector<char *> argv = Pointers(words), envp = Pointers(variables);
    pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
        // execve does not search PATH, so `program` has to be a path. It returns only on failure,
        // and the child then ends with 127, which finish answers.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
}

TerminalSession::~TerminalSession()
{
    // After a failed fork pid_ is -1, and a reaped process id may belong to another process;
    // neither may be signalled.
    if (pid_ > 0 && !reaped_) {
        ::kill(-pid_, SIGKILL); // its session: a script's children too
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0)
        close(terminal_);
}

bool TerminalSession::readSome(int ms)
{
    pollfd ready{terminal_, POLLIN, 0};
    if (poll(&ready, 1, ms) <= 0)
        return false;
    char buffer[4096];
    const ssize_t n = read(terminal_, buffer, sizeof buffer);
    if (n <= 0)
        return false; // the program and everything it started closed the terminal
    shown_.append(buffer, n);
    return true;
}

bool TerminalSession::waitFor(const QString &text, int ms)
{
    const QByteArray wanted = text.toUtf8();
    const QDeadlineTimer deadline(ms);
    for (;;) {
        // After a match the search resumes behind it, so waiting twice for the same prompt needs
        // it to appear twice.
        if (const qsizetype at = shown_.indexOf(wanted, seen_); at >= 0) {
            seen_ = at + wanted.size();
            return true;
        }
        if (deadline.hasExpired() || !readSome(int(deadline.remainingTime())))
            return false;
    }
}

bool TerminalSession::echoes() const
{
    termios settings{};
    return tcgetattr(terminal_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
}

void TerminalSession::type(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    (void)!write(terminal_, bytes.constData(), size_t(bytes.size()));
}

void TerminalSession::endInput()
{
    (void)!write(terminal_, "\x04", 1);
}

int TerminalSession::finish(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!reaped_) {
        // Reading goes on while waiting, as a program that fills the terminal's buffer would block
        // and not end.
        readSome(100);
        reaped_ = waitpid(pid_, &status_, WNOHANG) == pid_;
        if (!reaped_ && deadline.hasExpired())
            return -1;
    }
    // Collects output still buffered when the program ended, so that shown() includes its last
    // words.
    while (readSome(0)) {
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

} // namespace kalvo::test
