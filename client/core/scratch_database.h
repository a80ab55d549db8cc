#pragma once
// The client's scratch database "truth.db" in the data folder: empty local
// copies of the record tables that the entry layouts name (the typed record
// buffers of the entry windows, with the account set's columns in the same
// order), and room for the scratch tables that reports create and drop.
// Created on first start, beside "health". Its writes are not synced to the
// disk: a crash of the program loses nothing, one of the machine may damage it.

#include <QString>
#include <memory>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

QString ScratchDatabasePath(const QString &dataFolder);

// Opens the scratch database, creating it (with the copies of the tables
// that `health`'s entry layouts name) when it does not exist.
std::unique_ptr<db::Connection> OpenScratchDatabase(const QString &dataFolder, db::Connection &health);

} // namespace kalvo::client
