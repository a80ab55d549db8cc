#pragma once
// The bound of a result read from a guarded connection: its own size (texts
// and blobs by their bytes, 8 bytes for any other value) is counted as its
// rows are read, before a value is copied, and reading stops once it passes
// the bound, so that no statement makes the server hold more.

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
