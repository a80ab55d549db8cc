#pragma once
// Provider statements that would run for ever, how a client's request
// ended, and two goods for them to hold, for the tests of the statement limit
// and of the clients' write turns.

#include "platform/db/engine.h"
#include "platform/remote/remote_error.h"
#include "tests/support/server_method_test.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kalvo::test {

struct Ending {
    remote::ErrorKind kind = remote::ErrorKind::ServerError;
    QString message;
    double seconds = 0;
};

// The error that `request` ends with, and how long it ran; none when it succeeds.
inline std::optional<Ending> EndingOf(const std::function<void()> &request)
{
    QElapsedTimer timer;
    timer.start();
    try {
        request();
    } catch (const remote::RemoteError &e) {
        return Ending{e.kind(), e.message(), timer.elapsed() / 1000.0};
    }
    return std::nullopt;
}

struct Forever {
    QString sql;
    bool write;
};

// A read or write of the goods that never ends; the write changes the first
// goods row at once and then waits for ever (SQLite: on the second row,
// holding the set's write lock; PostgreSQL: as it hands the first back,
// holding its lock).
inline QList<Forever> ForeverStatements(db::Engine engine, qint64 first, qint64 second)
{
    const QString endless =
        QStringLiteral("(WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT max(x) FROM n)");
    if (engine == db::Engine::SQLite)
        return {{QStringLiteral("SELECT ") + endless, false},
                {QStringLiteral("UPDATE goods SET jfl = CASE WHEN id = %1 THEN %2 ELSE 7 END").arg(second).arg(endless),
                 true}};
    return {{QStringLiteral("SELECT ") + endless, false},
            {QStringLiteral("UPDATE goods SET jfl = 7 WHERE id = %1 RETURNING %2").arg(first).arg(endless), true}};
}

// A set with two goods, the first and the second of ForeverStatements.
class EndlessWritesTest : public ServerMethodTest
{
protected:
    void SetUp() override
    {
        ServerMethodTest::SetUp();
        if (IsSkipped())
            return;
        first_ = AddRow(QStringLiteral("goods"), {{QStringLiteral("number"), QStringLiteral("G1")},
                                                  {QStringLiteral("name"), QStringLiteral("镜架")},
                                                  {QStringLiteral("jfl"), 1}});
        second_ = AddRow(QStringLiteral("goods"), {{QStringLiteral("number"), QStringLiteral("G2")},
                                                   {QStringLiteral("name"), QStringLiteral("镜片")},
                                                   {QStringLiteral("jfl"), 1}});
    }

    QList<Forever> Statements() const { return ForeverStatements(GetParam(), first_, second_); }
    QString ForeverWrite() const { return Statements().last().sql; }

    // 超级用户 changes the first goods row through writeBaseinfo.
    QString RenameFirstGoods(const QString &name)
    {
        return Call(QStringLiteral("writeBaseinfo"),
                    {QStringLiteral("商品录入"), QStringLiteral("修改"), QString::number(first_),
                     Fields({{QStringLiteral("name"), name}}), QStringLiteral("false")});
    }

    qint64 first_ = 0, second_ = 0;
};

} // namespace kalvo::test
