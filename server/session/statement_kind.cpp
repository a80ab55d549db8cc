#include "server/session/statement_kind.h"

#include <QSet>
#include <QStringList>

namespace kalvo::server {
namespace {

// The end of the block comment that starts at `i`; PostgreSQL nests them.
qsizetype BlockCommentEnd(const QString &sql, qsizetype i, db::Engine engine)
{
    int depth = 0;
    while (i < sql.size()) {
        if (sql.mid(i, 2) == QLatin1String("/*")) {
            ++depth;
            i += 2;
        } else if (sql.mid(i, 2) == QLatin1String("*/")) {
            i += 2;
            if (--depth == 0 || engine == db::Engine::SQLite)
                return i;
        } else {
            ++i;
        }
    }
    return i;
}

QString FirstWord(const QString &sql, db::Engine engine)
{
    qsizetype i = 0;
    while (i < sql.size()) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            i = BlockCommentEnd(sql, i, engine);
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < sql.size() && sql[end].isLetter())
        ++end;
    return sql.mid(i, end - i).toLower();
}

} // namespace

bool IsStatementOf(const QString &sql, StatementKind kind, db::Engine engine)
{
    static const QStringList reads = {QStringLiteral("select"), QStringLiteral("with")};
    static const QStringList writes = {QStringLiteral("insert"), QStringLiteral("update"), QStringLiteral("delete"),
                                       QStringLiteral("with")};
    const QString word = FirstWord(sql, engine);
    return (kind == StatementKind::Read ? reads : writes).contains(word);
}

bool StartsAsStatement(const QString &sql, db::Engine engine)
{
    static const QSet<QString> words = {
        QStringLiteral("abort"),     QStringLiteral("alter"),      QStringLiteral("analyse"),
        QStringLiteral("analyze"),   QStringLiteral("attach"),     QStringLiteral("begin"),
        QStringLiteral("call"),      QStringLiteral("checkpoint"), QStringLiteral("close"),
        QStringLiteral("cluster"),   QStringLiteral("comment"),    QStringLiteral("commit"),
        QStringLiteral("copy"),      QStringLiteral("create"),     QStringLiteral("deallocate"),
        QStringLiteral("declare"),   QStringLiteral("delete"),     QStringLiteral("detach"),
        QStringLiteral("discard"),   QStringLiteral("do"),         QStringLiteral("drop"),
        QStringLiteral("end"),       QStringLiteral("execute"),    QStringLiteral("explain"),
        QStringLiteral("fetch"),     QStringLiteral("grant"),      QStringLiteral("import"),
        QStringLiteral("insert"),    QStringLiteral("listen"),     QStringLiteral("load"),
        QStringLiteral("lock"),      QStringLiteral("merge"),      QStringLiteral("move"),
        QStringLiteral("notify"),    QStringLiteral("pragma"),     QStringLiteral("prepare"),
        QStringLiteral("reassign"),  QStringLiteral("refresh"),    QStringLiteral("reindex"),
        QStringLiteral("release"),   QStringLiteral("replace"),    QStringLiteral("reset"),
        QStringLiteral("revoke"),    QStringLiteral("rollback"),   QStringLiteral("savepoint"),
        QStringLiteral("security"),  QStringLiteral("select"),     QStringLiteral("set"),
        QStringLiteral("show"),      QStringLiteral("start"),      QStringLiteral("table"),
        QStringLiteral("truncate"),  QStringLiteral("unlisten"),   QStringLiteral("update"),
        QStringLiteral("vacuum"),    QStringLiteral("values"),     QStringLiteral("with"),
    };
    return words.contains(FirstWord(sql, engine));
}

} // namespace kalvo::server
