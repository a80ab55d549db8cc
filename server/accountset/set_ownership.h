#pragma once
// One PostgreSQL account set, one server. An installation (a data folder)
// has an id of its own, kept in the folder's "installation-id"; each set's
// database carries, as its comment, the id of the installation that made it.
// A server serves no database of another installation, nor one without an
// id, until the administrator adopts it (server --adopt-set); and it holds an
// advisory lock (on the maintenance database) for each set it serves, so
// that a second server, on a copy of the folder, refuses the set.
//
// The connections that hold these locks are named after the data folder on
// this machine and the process (application_name), so that an
// administration command tells the server of its own folder from another
// one: a command changes a set's database only when it is this
// installation's and no server of another folder serves it, and holds the
// lock meanwhile where nobody does (SetHold). A lock goes with its
// connection when the database server restarts: the server takes it again as
// soon as the database answers, and gives the set up when another server
// took it first. SQLite's sets are files of the data folder: none of this
// applies to them.

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace kalvo::db {
class Connection;
struct ConnectionSettings;
} // namespace kalvo::db

namespace kalvo::server {

class ServerSettings;

// The installation's id, made on first use; then the databases of the
// folder's sets that carry no id (made before there were ids) become this
// installation's. Throws db::DbError when the id cannot be kept.
QString InstallationId(ServerSettings &settings);

// Marks `database` (PostgreSQL) as made by this installation.
void MarkAsOurs(ServerSettings &settings, const db::ConnectionSettings &database);

// What a process does to a set's database, which decides who else may be using it.
enum class SetChange {
    Rows,     // writes rows, beside the server of its own data folder too
    Database, // renames or drops it: only while no other process serves it
    Leftover, // moves an unlisted database aside, as Database; one without a mark (by hand, or older) too
    Adoption, // marks it as this installation's, whoever made it, while no other folder's server serves it
};

// A set whose database this process is about to change, held while this
// lives: its lock is taken unless this process or (SetChange::Rows,
// Adoption) another process of the same data folder holds it already.
class SetHold
{
public:
    // Holds `database`, the database of the set `code`; throws db::DbError
    // when the database server cannot be reached.
    SetHold(ServerSettings &settings, const db::ConnectionSettings &database, const QString &code, SetChange change);
    ~SetHold();
    SetHold(const SetHold &) = delete;
    SetHold &operator=(const SetHold &) = delete;

    // Why the process may not change the set (one line, for the
    // administrator, in the words of a server's start); empty when it may.
    const QString &refusal() const { return refusal_; }

private:
    QString refusal_;
    std::unique_ptr<db::Connection> holder_;
};

// Runs `change` on the database of the set `code` while a SetHold of
// SetChange::Rows holds it: answers the hold's refusal, or what `change` answers.
QString ChangeSetRows(ServerSettings &settings, const QString &code,
                      const std::function<QString(db::Connection &)> &change);

// The sets this server serves, each held by its advisory lock until the end.
class ServedSets
{
public:
    explicit ServedSets(ServerSettings &settings);
    ~ServedSets();
    ServedSets(const ServedSets &) = delete;
    ServedSets &operator=(const ServedSets &) = delete;

    // Takes the set `code` for this server: an empty text, or the refusal
    // (one line, for the administrator) when its database is another
    // installation's or another process serves it. A lock that went with a
    // lost connection is taken again. Waits a few seconds for the lock of a
    // server just killed, not for a set given up. Throws db::DbError when
    // the database server cannot be reached.
    QString claim(const QString &code);

    // Whether this server gave the set `code` up: its lock went with a lost
    // connection and another server holds it now. Its sessions use it no
    // more; claim() takes it again once the other server has let it go.
    bool givenUp(const QString &code) const;

    // Sees that each lock is still held: a lock whose connection was lost is
    // taken again on a new one as soon as the database server answers, and a
    // set that another server took meanwhile is given up (the log says so).
    void checkHeld();

private:
    // Whether the held set `code` is still this server's: a lock whose
    // connection was lost is taken again, or the set given up (false).
    // Throws db::DbError while the database server does not answer.
    bool keep(const QString &code);

    ServerSettings &settings_;
    QMutex lock_;                                          // the held sets and their connections
    QHash<QString, std::shared_ptr<db::Connection>> held_; // code → the connection holding its lock
    mutable QMutex givenUpLock_;                           // apart, so that sessions never wait for a reconnection
    QSet<QString> givenUp_;
};

} // namespace kalvo::server
