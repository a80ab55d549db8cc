#pragma once
// One PostgreSQL account set, one server. An installation (a data folder)
// has an id of its own, kept in the folder's "installation-id"; each set's
// database carries, as its comment, the id of the installation that made it.
// A server serves no database of another installation, nor one without an
// id, until the administrator adopts it (server --adopt-set); and it holds an
// advisory lock (on the maintenance database) for each set it serves, so
// that a second server, on a copy of the folder, refuses the set. SQLite's
// sets are files of the data folder: none of this applies to them.

#include <QHash>
#include <QMutex>
#include <QString>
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
    // installation's or another server serves it. Throws db::DbError when the
    // database server cannot be reached.
    QString claim(const QString &code);

private:
    ServerSettings &settings_;
    QMutex lock_;
    QHash<QString, std::shared_ptr<db::Connection>> held_; // code → the connection holding its lock
};

} // namespace kalvo::server
