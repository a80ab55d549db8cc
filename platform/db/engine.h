#pragma once
// Which database engine a connection uses, and how to reach it.

#include <QString>
#include <memory>

namespace kalvo::db {

struct GuardOperator;
struct GuardPolicy;

enum class Engine { SQLite, PostgreSQL };

struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    // SQLite: the database file. PostgreSQL: the database name.
    QString database;
    QString host;
    int port = 5432;
    QString user;
    QString password;
    // SQLite only: create the file when it does not exist (never for account sets).
    bool createIfMissing = false;
    // Set: a guarded connection (guard.h); on PostgreSQL `user` and `password`
    // are then the guard role's.
    std::shared_ptr<const GuardPolicy> guard;
    // SQLite: the operator of a guarded connection (on PostgreSQL its login role stands for him).
    std::shared_ptr<const GuardOperator> guardOperator;
};

QString EngineName(Engine engine);

} // namespace kalvo::db
