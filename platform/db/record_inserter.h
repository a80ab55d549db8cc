#pragma once
// Inserts many new records of one table through one statement that names
// every column of their layout, for the bulk writers (the imports). On
// SQLite the statement is prepared once on the connection's own handle and
// each record's values are bound through SQLite's C API; on PostgreSQL the
// records go through the connection's prepared statements.

#include <QString>
#include <memory>

struct sqlite3_stmt;

namespace kalvo::db {

class Connection;
class Record;
class RecordLayout;

class RecordInserter
{
public:
    RecordInserter(Connection &db, std::shared_ptr<const RecordLayout> layout);
    ~RecordInserter();
    RecordInserter(const RecordInserter &) = delete;
    RecordInserter &operator=(const RecordInserter &) = delete;

    // Inserts `record`, which must have this inserter's layout; failures throw DbError.
    void insert(const Record &record);

private:
    Connection &db_;
    std::shared_ptr<const RecordLayout> layout_;
    QString sql_;
    sqlite3_stmt *statement_ = nullptr;
};

} // namespace kalvo::db
