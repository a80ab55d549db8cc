#include "server/account_set_move.h"

#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/statistics.h"
#include "server/accountset/account_set_check.h"
#include "server/accountset/account_set_guard.h"
#include "server/accountset/account_sets.h"
#include "server/accountset/set_ownership.h"
#include "server/posting/books_check.h"
#include "server/settings/server_command.h"

#include <QMap>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

constexpr qsizetype kLongestDatabaseName = 63; // of a PostgreSQL database
// The values bound to one statement of a copy, well within both engines' bounds.
constexpr qsizetype kValuesPerStatement = 2000;

// Why a move stopped; nothing of it is left on the target.
class MoveRefusal : public std::runtime_error
{
public:
    explicit MoveRefusal(const QString &reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
    const QString &reason() const { return reason_; }

private:
    QString reason_;
};

// Where a database is, for the administrator: a file's path, or the database on its server.
QString DatabasePlace(const db::ConnectionSettings &database)
{
    if (database.engine == db::Engine::SQLite)
        return u"SQLite文件 %1"_s.arg(database.database);
    return u"PostgreSQL服务器 %1:%2 上的数据库 %3"_s.arg(database.host).arg(database.port).arg(database.database);
}

// What to do with a database that stands where a move would put the set: the
// move never overwrites it, but one that is no longer wanted may go aside.
QString ClearingTheWay(const db::ConnectionSettings &target)
{
    if (target.engine == db::Engine::SQLite)
        return u"它若是不再要的旧数据，先把它移开（mv %1 %1.old），再搬。"_s.arg(target.database);
    const QString connection = u"-h %1 -p %2 -U %3"_s.arg(target.host).arg(target.port).arg(target.user);
    return u"它若是不再要的旧数据，先删除它（dropdb %1 %2）或改名保留"
           "（psql %1 -d postgres -c 'ALTER DATABASE %2 RENAME TO %2_old'），再搬。"_s.arg(connection, target.database);
}

// The database that a move builds before it stands under the set's code, which no code can name.
db::ConnectionSettings Building(const db::ConnectionSettings &target)
{
    db::ConnectionSettings building = target;
    if (target.engine == db::Engine::SQLite)
        building.database = target.database.chopped(4) + u".new.gdb"_s;
    else
        building.database = target.database.left(kLongestDatabaseName - 4) + u".new"_s;
    return building;
}

// Copies every table of the schema, its columns in the schema's order, many
// rows a statement (one a statement makes a round trip to PostgreSQL each);
// answers the rows of each table.
QMap<QString, qint64> CopyTables(db::Connection &from, db::Connection &to)
{
    QMap<QString, qint64> copied;
    for (const db::TableDef &table : db::AccountSetSchema().tables) {
        QStringList columns;
        for (const db::ColumnDef &column : table.columns)
            columns << column.name;
        const db::RowSet rows = from.query(u"SELECT %1 FROM %2"_s.arg(columns.join(u", "_s), table.name));
        const QString row = u'(' + QStringList(columns.size(), u"?"_s).join(u", "_s) + u')';
        const qsizetype perStatement = std::max<qsizetype>(1, kValuesPerStatement / columns.size());
        for (qsizetype first = 0; first < rows.size(); first += perStatement) {
            const qsizetype count = std::min(perStatement, rows.size() - first);
            QVariantList values;
            for (qsizetype i = first; i < first + count; ++i)
                values << rows.values(i);
            to.execute(u"INSERT INTO %1 (%2) VALUES %3"_s.arg(table.name, columns.join(u", "_s),
                                                              QStringList(count, row).join(u", "_s)),
                       values);
        }
        copied.insert(table.name, rows.size());
    }
    return copied;
}

// The copy of `source` built at `building`; answers the rows of each table.
QMap<QString, qint64> BuildCopy(db::Connection &source, const db::ConnectionSettings &building)
{
    db::Transaction reading(source, db::TransactionMode::Read);
    db::Connection copy(building);
    db::Transaction writing(copy);
    db::CreateSchema(copy, db::AccountSetSchema());
    const QMap<QString, qint64> copied = CopyTables(source, copy);
    writing.commit();
    if (copy.engine() == db::Engine::SQLite)
        copy.executeDirect(u"PRAGMA journal_mode=DELETE"_s); // one file to rename
    return copied;
}

// Refuses the moved set unless it holds the whole schema, each table the
// rows `copied`, and books that break no invariant the source's did not.
void CheckMovedSet(db::Connection &moved, const QString &code, const QMap<QString, qint64> &copied,
                   const QStringList &sourceViolations)
{
    if (const QStringList missing = CheckAccountSet(moved, code); !missing.isEmpty())
        throw MoveRefusal(u"搬过去的帐套缺少 %1"_s.arg(missing.join(u", "_s)));
    for (auto table = copied.cbegin(); table != copied.cend(); ++table) {
        const qint64 found = moved.query(u"SELECT COUNT(*) FROM %1"_s.arg(table.key())).first().integer(0);
        if (found != *table)
            throw MoveRefusal(u"表 %1 原有 %2 行，搬过去的有 %3 行"_s.arg(table.key()).arg(*table).arg(found));
    }
    for (const QString &violation : posting::BooksViolations(moved)) {
        if (!sourceViolations.contains(violation))
            throw MoveRefusal(u"搬过去的帐目不平：%1"_s.arg(violation));
    }
}

// What a move copied: the rows of each table, and what the books' check
// found broken in the source already (and so in the copy).
struct MovedBooks {
    QMap<QString, qint64> rows;
    QStringList brokenBefore;
};

// Copies the set into `target`, which stands under the set's code once
// complete, and keeps it there only when guarded and checked.
MovedBooks CopySet(ServerSettings &settings, const db::ConnectionSettings &source, const db::ConnectionSettings &target,
                   const QString &code)
{
    db::Connection from(source);
    if (const QStringList missing = db::MissingSchemaParts(from, db::AccountSetSchema()); !missing.isEmpty())
        throw MoveRefusal(u"%1 缺少 %2"_s.arg(DatabasePlace(source), missing.join(u", "_s)));
    MovedBooks moved{{}, posting::BooksViolations(from)};
    const db::ConnectionSettings building = Building(target);
    db::DropDatabase(building); // what a killed move left
    db::CreateEmptyDatabase(building);
    try {
        moved.rows = BuildCopy(from, building);
        MarkAsOurs(settings, building);
        db::RenameDatabase(building, target.database);
    } catch (...) {
        db::DropDatabase(building);
        throw;
    }
    try {
        db::Connection copy(target);
        EnsureAccountSetGuard(copy);
        db::GatherStatistics(copy); // for the check's queries, and the set's first ones
        CheckMovedSet(copy, code, moved.rows, moved.brokenBefore);
    } catch (...) {
        db::DropDatabase(target);
        throw;
    }
    return moved;
}

// Moves the source of a finished move aside, as a deleted set's database;
// answers where it went, or why it stays.
QString SetSourceAside(AccountSets &sets, const db::ConnectionSettings &source, const QString &code)
{
    try {
        db::ConnectionSettings aside = source;
        aside.database = sets.setAside(source, code);
        return u"原来的数据库移到了%1。"_s.arg(DatabasePlace(aside));
    } catch (const db::DbError &e) {
        return u"原来的数据库没能移开，仍在原处：%1"_s.arg(e.message());
    }
}

// The sets of the data folder whose databases are not yet on `server`.
QStringList SetsElsewhere(const ServerSettings &settings, const DatabaseServer &server)
{
    QStringList names;
    for (const AccountSetRow &row : settings.accountSets())
        if (!db::DatabaseExists(settings.accountSetConnection(row.code, server)))
            names << u"【%1】"_s.arg(row.name);
    return names;
}

// Saves `target` as the database server once every set is on it; answers
// which engine the server uses now.
QString SwitchWhenAllMoved(ServerSettings &settings, db::Engine current, const DatabaseServer &target)
{
    const QStringList elsewhere = SetsElsewhere(settings, target);
    if (!elsewhere.isEmpty())
        return u"服务器仍用%1，等帐套%2也搬过去再换。"_s.arg(db::EngineName(current), elsewhere.join(QString()));
    settings.saveDatabaseServer(target);
    return u"服务器从现在起用%1。"_s.arg(db::EngineName(target.engine));
}

QString MovedLine(const AccountSetRow &set, const db::ConnectionSettings &target, const MovedBooks &moved)
{
    qint64 rows = 0;
    for (const qint64 count : moved.rows)
        rows += count;
    const QString books = moved.brokenBefore.isEmpty()
                              ? u"帐目核对无误"_s
                              : u"帐目与原来的相同（原来就有%1处不平：%2）"_s.arg(moved.brokenBefore.size())
                                    .arg(moved.brokenBefore.first());
    return u"帐套【%1】已搬到%2：%3张表共%4行，行数与原来的相同，%5。"_s.arg(set.name, DatabasePlace(target))
        .arg(moved.rows.size())
        .arg(rows)
        .arg(books);
}

} // namespace

QStringList SetsLeftBehind(const ServerSettings &settings, const DatabaseServer &before)
{
    const DatabaseServer now = settings.databaseServer();
    if (now.engine == before.engine)
        return {};
    QStringList lines;
    for (const AccountSetRow &row : settings.accountSets()) {
        const db::ConnectionSettings old = settings.accountSetConnection(row.code, before);
        if (db::DatabaseExists(settings.accountSetConnection(row.code, now)) || !db::DatabaseExists(old))
            continue;
        lines << u"帐套【%1】的数据仍在%2，%3上还没有：停止服务器，用 %6 --move-set %4 --to %5 把它搬过去。"_s.arg(
            row.name, DatabasePlace(old), db::EngineName(now.engine), row.code, db::EngineName(now.engine).toLower(),
            ServerCommand());
    }
    return lines;
}

QString MoveAccountSet(ServerSettings &settings, AccountSets &sets, const QString &nameOrCode, db::Engine to,
                       const std::optional<DatabaseServer> &postgres, QString *done)
{
    const auto set = settings.findAccountSet(nameOrCode);
    if (!set)
        return u"没有这个帐套。"_s;
    const DatabaseServer saved = settings.databaseServer();
    const std::optional<DatabaseServer> postgresSide = postgres                                 ? postgres
                                                       : saved.engine == db::Engine::PostgreSQL ? std::optional(saved)
                                                                                                : std::nullopt;
    if (!postgresSide)
        return u"服务器现在用SQLite，搬帐套还要 --db-host 和 --db-user 说明PostgreSQL服务器。"_s;
    const DatabaseServer sqliteSide;
    const DatabaseServer &targetServer = to == db::Engine::PostgreSQL ? *postgresSide : sqliteSide;
    const db::ConnectionSettings source =
        settings.accountSetConnection(set->code, to == db::Engine::PostgreSQL ? sqliteSide : *postgresSide);
    const db::ConnectionSettings target = settings.accountSetConnection(set->code, targetServer);
    std::optional<SetHold> hold; // the source, until it is moved aside
    try {
        if (!db::DatabaseExists(source))
            return u"帐套【%1】没有%2，没有可搬的。"_s.arg(set->name, DatabasePlace(source));
        if (db::DatabaseOrItsFilesExist(target))
            return u"%1已经存在，搬帐套不覆盖已有的数据：没有搬。"_s.arg(DatabasePlace(target)) +
                   ClearingTheWay(target);
        hold.emplace(settings, source, set->code, SetChange::Database);
        if (!hold->refusal().isEmpty())
            return hold->refusal();
        *done = MovedLine(*set, target, CopySet(settings, source, target, set->code));
    } catch (const MoveRefusal &e) {
        return u"核对不符，没有搬：%1。"_s.arg(e.reason());
    } catch (const db::DbError &e) {
        return u"搬帐套失败，没有搬：%1"_s.arg(e.message());
    }
    *done += u'\n' + SetSourceAside(sets, source, set->code);
    if (saved.engine != to)
        *done += u'\n' + SwitchWhenAllMoved(settings, saved.engine, targetServer);
    return {};
}

} // namespace kalvo::server
