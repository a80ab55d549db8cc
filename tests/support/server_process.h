#pragma once
// The server program as a child process on a data folder, as an administrator
// runs it: its administration commands, and the headless server started,
// stopped or killed. With usePostgres() the folder's account sets live on the
// PostgreSQL test server that KALVO_TEST_PG names.

#include <QProcess>
#include <QStringList>
#include <optional>

namespace kalvo::test {

class ServerProcess
{
public:
    explicit ServerProcess(const QString &dataFolder) : data_(dataFolder) {}
    ~ServerProcess() { kill(); }
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    struct Run {
        int code = -1;
        QString out, err;
    };
    // Runs an administration command with `input` on standard input, to its
    // end, or killed (SIGKILL) `killAfterMs` after its start.
    Run run(const QStringList &arguments, const QByteArray &input = {},
            std::optional<qint64> killAfterMs = std::nullopt) const;
    // Keeps the folder's account sets on the PostgreSQL test server; true once done.
    bool usePostgres() const;

    // Starts the headless server on a free port; true once it serves. A port
    // found free that another process took before the server bound it is
    // replaced by another. errors() holds what it wrote on standard error.
    bool start();
    // Adds to errors() what the running server writes until `text` is
    // there; false when it is not there within the test's patience or the
    // server ended without writing it.
    bool waitForErrors(const QString &text);
    // Ends the server as a service manager does: SIGTERM, SIGKILL after 30 s.
    void stop();
    // SIGKILL, and the process reaped.
    void kill();

    quint16 port() const { return port_; }
    qint64 processId() const { return process_.processId(); }
    int exitCode() const { return process_.exitCode(); }
    const QString &errors() const { return errors_; }

private:
    bool startOnFreePort();

    QString data_;
    QProcess process_;
    quint16 port_ = 0;
    QString errors_;
};

} // namespace kalvo::test
