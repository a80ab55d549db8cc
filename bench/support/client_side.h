#pragma once
// The client's side of a benchmark: its data folder ("health" with the
// shipped definitions, and the scratch database) and its data on the server
// in the process, which keeps each SELECT it opens with the number of rows
// answered, so that the baseline reads the very statements ours sent.

#include "bench/support/bare_read.h"
#include "bench/support/bench_timing.h"
#include "client/core/remote_data.h"
#include "client/core/scratch_database.h"
#include "platform/db/connection.h"
#include "platform/db/settings_database.h"
#include "platform/remote/client.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace kalvo::bench {

struct ClientFolder {
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder.path());
    std::unique_ptr<db::Connection> scratch = client::OpenScratchDatabase(folder.path(), *health);
};

// A statement the client opened, with the number of rows it answered.
struct SentStatement {
    QByteArray sql;
    int rows = 0;
};

class RecordingData : public client::RemoteData
{
public:
    explicit RecordingData(remote::Client &client) : client_(client) {}
    QString call(const QString &method, const QStringList &args) override { return client_.call(method, args); }
    db::RowSet open(int provider, const QString &sql) override
    {
        db::RowSet rows = client_.open(provider, sql);
        sent.append({sql.toUtf8(), int(rows.size())});
        return rows;
    }
    qint64 execute(int provider, const QString &sql) override { return client_.execute(provider, sql); }
    remote::ApplyResult apply(int provider, const remote::ApplyRequest &request) override
    {
        return client_.apply(provider, request);
    }
    QList<SentStatement> sent;

private:
    remote::Client &client_;
};

// Prints "ratio <name><suffix>": `ours` against the statements it `sent`, each read bare.
inline void PrintRatioAgainstSent(const char *name, const char *suffix, const std::function<void()> &ours,
                                  const QList<SentStatement> &sent, const BareRead &bareRead)
{
    const double ratio = Ratio(ours, [&] {
        for (const SentStatement &statement : sent)
            bareRead(statement.sql, statement.rows);
    });
    std::printf("ratio %s%s %.3f\n", name, suffix, ratio);
    std::fflush(stdout);
}

} // namespace kalvo::bench
