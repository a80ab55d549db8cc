/*
 * Accepts or rejects a statement by its first word alone. FirstWord() passes over blanks and
 * comments, using BlockCommentEnd() for the block ones, and both public functions look its
 * lower-case result up in a fixed list. Text that has no letter there gives an empty word, which
 * is in no list, so the answer is false.
 */
#include "server/session/statement_kind.h"

#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The end of the block comment that starts at `i`; PostgreSQL nests them.
qsizetype BlockCommentEnd(const QString &sql, qsizetype i, db::Engine engine)
{
    int depth = 0;
    while (i < sql.size()) {
        if (sql.mid(i, 2) == u"/*") {
            ++depth;
            i += 2;
        } else if (sql.mid(i, 2) == u"*/") {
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
        } else if (sql.mid(i, 2) == u"--") {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(i, 2) == u"/*") {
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
    // "with" is in both lists, since the first word does not show whether a read or a write
    // follows it.
    static const QStringList reads = {u"select"_s, u"with"_s};
    static const QStringList writes = {u"insert"_s, u"update"_s, u"delete"_s, u"with"_s};
    const QString word = FirstWord(sql, engine);
    return (kind == StatementKind::Read ? reads : writes).contains(word);
}

bool StartsAsStatement(const QString &sql, db::Engine engine)
{
    static const QSet<QString> words = {
        u"abort"_s,      u"alter"_s,    u"analyse"_s,   u"analyze"_s,  u"attach"_s,  u"begin"_s,   u"call"_s,
        u"checkpoint"_s, u"close"_s,    u"cluster"_s,   u"comment"_s,  u"commit"_s,  u"copy"_s,    u"create"_s,
        u"deallocate"_s, u"declare"_s,  u"delete"_s,    u"detach"_s,   u"discard"_s, u"do"_s,      u"drop"_s,
        u"end"_s,        u"execute"_s,  u"explain"_s,   u"fetch"_s,    u"grant"_s,   u"import"_s,  u"insert"_s,
        u"listen"_s,     u"load"_s,     u"lock"_s,      u"merge"_s,    u"move"_s,    u"notify"_s,  u"pragma"_s,
        u"prepare"_s,    u"reassign"_s, u"refresh"_s,   u"reindex"_s,  u"release"_s, u"replace"_s, u"reset"_s,
        u"revoke"_s,     u"rollback"_s, u"savepoint"_s, u"security"_s, u"select"_s,  u"set"_s,     u"show"_s,
        u"start"_s,      u"table"_s,    u"truncate"_s,  u"unlisten"_s, u"update"_s,  u"vacuum"_s,  u"values"_s,
        u"with"_s,
    };
    return words.contains(FirstWord(sql, engine));
}

} // namespace kalvo::server
