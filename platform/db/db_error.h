#pragma once
// The one exception type of the data layer. Its kind lets callers map a
// failure to the user's words without reading foreign message texts.

#include <QString>
#include <stdexcept>

namespace kalvo::db {

enum class ErrorKind {
    Busy,       // locked or busy; a serialization failure or deadlock: try again later
    Constraint, // a unique, not-null or similar constraint refused the change
    Conversion, // a value that does not fit its column (text "abc" into a float column)
    Connection, // the database could not be reached, or the connection was lost
    Missing,    // the database does not exist (or lacks the schema)
    Forbidden,  // a guarded connection may not do this (guard.h)
    Stopped,    // a guarded statement ran past its time limit, or its client went (statement_limit.h)
    Storage,    // the disk is full or cannot be written
    Statement,  // any other statement error
};

class DbError : public std::runtime_error
{
public:
    DbError(ErrorKind kind, const QString &message, const QString &state = {})
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message), state_(state)
    {}
    ErrorKind kind() const { return kind_; }
    // The engine's own words, with the start of the statement: for the log only.
    const QString &message() const { return message_; }
    // PostgreSQL's code of the failure (SQLSTATE, "40001"); empty when it gave none.
    const QString &state() const { return state_; }

private:
    ErrorKind kind_;
    QString message_;
    QString state_;
};

} // namespace kalvo::db
