#pragma once
// The bounds of a result read from a guarded connection: its own size (texts
// and blobs by their bytes as they go on the wire, 8 bytes for any other
// value) is counted as its rows are read, before a value is copied, and
// reading stops once it passes the bound, so that no statement makes the
// server hold more; and no single value may be larger than its own bound,
// which the database engine refuses before the value is read (SQLite's
// length limit; on PostgreSQL a value's size as stored, uncompressed).

#include "platform/db/db_error.h"

#include <QtGlobal>

namespace kalvo::db {

// A result that passed its bound; nothing of it is kept.
class ResultTooLarge : public DbError
{
public:
    ResultTooLarge(qsizetype size, qsizetype bound)
        : DbError(ErrorKind::Statement,
                  QStringLiteral("a result of %1 bytes or more is over the bound of %2").arg(size).arg(bound)),
          size_(size),
          bound_(bound)
    {}
    qsizetype size() const { return size_; }
    qsizetype bound() const { return bound_; }

private:
    qsizetype size_;
    qsizetype bound_;
};

// The bytes a value counts when it is not a text or a blob.
inline constexpr qsizetype kValueBytes = 8;

// The bounds of a read (0: none).
struct ResultBounds {
    qsizetype rows = 0;  // the bytes of all its rows
    qsizetype value = 0; // of any one value
};

class ResultBound
{
public:
    // 0: no bound.
    explicit ResultBound(qsizetype bound) : bound_(bound) {}
    // Counts `bytes` more; false once the result has passed its bound.
    bool take(qsizetype bytes)
    {
        size_ += bytes;
        return bound_ == 0 || size_ <= bound_;
    }
    [[noreturn]] void fail() const { throw ResultTooLarge(size_, bound_); }
    // The bytes counted so far.
    qsizetype size() const { return size_; }

private:
    qsizetype bound_;
    qsizetype size_ = 0;
};

} // namespace kalvo::db
