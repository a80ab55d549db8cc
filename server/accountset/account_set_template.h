#pragma once
// A new account set: every table of the schema, the template rows of data/
// (system subjects, category trees, rights catalogue, 超级用户, default
// settings rows) and "标识" counters that start at the largest id of each
// pre-filled table.

#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

// The tables that the template fills, in the order they are filled.
QStringList TemplateTables();

// Creates the schema and the template rows in an empty database, in one transaction.
void FillNewAccountSet(db::Connection &connection);

} // namespace kalvo::server
