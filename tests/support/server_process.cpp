/*
 * Runs the server program as child processes on one data folder. A command given to run() has a
 * process of its own, while start() keeps the headless server in process_, which waitForErrors(),
 * stop() and kill() then act on. Its standard error gathers in errors_, and start() and
 * waitForErrors() decide by searching that text.
 */
#include "tests/support/server_process.h"

#include "tests/support/patience.h"
#include "tests/support/test_databases.h"

#include <QDeadlineTimer>
#include <QTcpServer>

namespace kalvo::test {
namespace {

constexpr int kStartMs = 60000; // a loaded machine, a first start that makes its keys

// A port of 127.0.0.1 that nothing listens on at the moment.
quint16 FreePort()
{
    QTcpServer probe;
    // Port 0 lets the system choose. The probe closes on return, so another process can take the
    // port before the server binds it; start() then tries again.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

ServerProcess::Run ServerProcess::run(const QStringList &arguments, const QByteArray &input,
                                      std::optional<qint64> killAfterMs) const
{
    QProcess command;
    command.start(QStringLiteral(KALVO_SERVER_PROGRAM), QStringList{"--data-dir", data_} + arguments);
    command.waitForStarted(kStartMs);
    command.write(input);
    // Gives the command the end of its input; one that reads to the end would otherwise keep
    // waiting.
    command.closeWriteChannel();
    Run run;
    if (killAfterMs && !command.waitForFinished(int(*killAfterMs)))
        command.kill();
    command.waitForFinished(kStartMs);
    // A killed or crashed command has no exit code of its own and reports -1.
    run.code = command.exitStatus() == QProcess::NormalExit ? command.exitCode() : -1;
    run.out = QString::fromUtf8(command.readAllStandardOutput());
    run.err = QString::fromUtf8(command.readAllStandardError());
    return run;
}

bool ServerProcess::usePostgres() const
{
    const auto pg = PostgresServer();
    return pg && run({"--database", "postgresql", "--db-host", pg->host, "--db-port", QString::number(pg->port),
                      "--db-user", pg->user},
                     pg->password.toUtf8() + '\n')
                         .code == 0;
}

bool ServerProcess::start()
{
    errors_.clear();
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (startOnFreePort())
            return true;
        // Unless the gathered text tells of a failure to listen on the port, no further attempt is
        // made.
        if (!errors_.contains(QStringLiteral("不能监听端口")))
            return false;
    }
    return false;
}

bool ServerProcess::startOnFreePort()
{
    port_ = FreePort();
    process_.setProgram(QStringLiteral(KALVO_SERVER_PROGRAM));
    // waitForReadyRead reports on the current read channel only, and the awaited line comes on
    // standard error.
    process_.setReadChannel(QProcess::StandardError);
    process_.setArguments({"--data-dir", data_, "--headless", "--port", QString::number(port_)});
    process_.start();
    while (process_.waitForReadyRead(kStartMs)) {
        errors_ += QString::fromUtf8(process_.readAllStandardError());
        if (errors_.contains("server: serving"))
            return true;
    }
    // Takes in the last output too, since start() looks there for the reason.
    process_.waitForFinished(kStartMs);
    errors_ += QString::fromUtf8(process_.readAllStandardError());
    return false;
}

bool ServerProcess::waitForErrors(const QString &text)
{
    const QDeadlineTimer deadline(kPatienceMs);
    while (!errors_.contains(text) && !deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        // Waits only the time left, so all rounds together share kPatienceMs.
        process_.waitForReadyRead(int(deadline.remainingTime()));
        errors_ += QString::fromUtf8(process_.readAllStandardError());
    }
    return errors_.contains(text);
}

void ServerProcess::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(30000))
        kill();
}

void ServerProcess::kill()
{
    // Makes a second call harmless, as when the destructor follows stop().
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(kStartMs);
}

} // namespace kalvo::test
