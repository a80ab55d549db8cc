#pragma once
// Creating, enabling and deleting account sets, as the server window and the
// server's command line do, and the default set "common" of a fresh server.
// A set's code becomes a file name or a database name, so it is checked:
// letters a–z, digits and "_" only (folded to lower case), at most 63
// characters, not a name PostgreSQL keeps for itself.
//
// A creation ends whole or leaves nothing under the code, even when its
// process is killed: the set is built as "<code>.new" (the file
// "<code>.new.gdb" on SQLite), renamed to its code once complete and on the
// disk, and listed in the settings last. The next creation of the code moves
// an unlisted database of it aside (as a deleted set's is moved, never
// destroyed) and drops what a killed one left as "<code>.new". One creation
// runs at a time in a data folder ("create-set.lock").

#include "server/settings/server_settings.h"

#include <QString>

namespace kalvo::server {

inline const QString kDefaultSetCode = QStringLiteral("common");
inline const QString kDefaultSetName = QStringLiteral("默认帐套");

// The databases that a restore makes beside a PostgreSQL set: the copy
// being restored, and the set it replaced until that is dropped. A restore
// killed in between leaves one of them, which is no set's books.
inline constexpr QLatin1String kRestoring(".restore");
inline constexpr QLatin1String kReplaced(".old");

// PostgreSQL: the database beside the set's under a name that no set's code
// can be, "<code><suffix>".
db::ConnectionSettings BesideSet(const db::ConnectionSettings &set, QLatin1String suffix);
// Drops what a killed restore left beside the set (PostgreSQL; nothing on SQLite).
void DropRestoreLeftovers(const db::ConnectionSettings &set);

// What the administrator is told of a deleted set.
QString DeletedSetText(const QString &name, const QString &movedTo);

// Why `code` cannot be a set's code (its characters or length, or a name
// PostgreSQL keeps for itself), for the user; empty when it can.
QString SetCodeRefusal(const QString &code);

class AccountSets
{
public:
    explicit AccountSets(ServerSettings &settings) : settings_(settings) {}

    // Each answers an empty text on success, else the message for the user.
    // A new set's 超级用户 has `superUserPassword` from the start.
    QString create(const QString &name, const QString &code, const QString &superUserPassword);
    // Enabling and removing take a set's name or code.
    QString enable(const QString &nameOrCode);
    // Forgets the set and moves its database aside, never destroying it: an
    // SQLite file into the backup folder as "<code>_<yyyyMMdd_HHmmss>.gdb", a
    // PostgreSQL database renamed to "<code>_<yyyyMMdd_HHmmss>" ("_2", "_3" …
    // after the time when that is taken); what a killed restore left beside
    // it is dropped. `movedTo` receives the new path or name. Refused while
    // a session of this server or another process has the set open, or when
    // its database is another installation's (set_ownership.h).
    QString remove(const QString &nameOrCode, QString *movedTo = nullptr);
    // PostgreSQL: marks the set's database as this installation's
    // (set_ownership.h), as the administrator decides, unless a server of
    // another data folder serves it; SQLite needs nothing.
    QString adopt(const QString &nameOrCode);

    // Moves `database`, the database of the set `code` (on any engine), aside
    // as remove() does, and answers where to.
    QString setAside(const db::ConnectionSettings &database, const QString &code);

    // Start-up: when no set is enabled, the set "common" named "默认帐套" is made
    // from the template (an existing database of that code is kept) and enabled.
    void ensureEnabledSet();

    // Why the database of `code` cannot serve as an account set (it cannot be
    // opened, or it lacks tables or columns); empty when it can.
    QString accountSetRefusal(const QString &code) const;
    // Whether the 超级用户 of the set `code` has a password that can log in.
    bool superUserHasPassword(const QString &code) const;
    // Gives the set's 超级用户 (operator id 1) a new password, checked by the
    // caller; answers an empty text, or why the set may not be changed (set_ownership.h).
    QString setSuperUserPassword(const QString &code, const QString &password);
    // The enabled set when its 超级用户 has no password yet, so nobody can log in.
    std::optional<AccountSetRow> enabledSetWithoutPassword() const;

private:
    // Builds the set `code` from the template; `superUserPassword` may be
    // empty. Answers an empty text, or why an unlisted database of the code
    // may not be moved aside.
    QString createDatabase(const QString &code, const QString &superUserPassword);
    // Moves `database`, the database of `code`, aside; answers where to.
    QString moveAside(const db::ConnectionSettings &database, const QString &code);
    // Moves an unlisted database of `code` aside, saying so in the log;
    // answers why not when it is another installation's or served.
    QString moveLeftoverAside(const QString &code);
    QString creationLockFile() const;

    ServerSettings &settings_;
};

} // namespace kalvo::server
