#pragma once
// Which rows of a column hold a value, for a column that keeps only the
// values present (a sum that is NULL where no row counts costs a bit): a bit
// per row, and the count of values before each 64 rows, so that a row finds
// its value's place without a scan.

#include <QtGlobal>
#include <vector>

namespace kalvo::db {

class PresentRows
{
public:
    qsizetype size() const { return size_; }
    // The rows that hold a value.
    qsizetype count() const { return count_; }

    // `rows` rows more, each holding a value or not.
    void append(bool present, qsizetype rows);
    // One row more. Inline: a column with NULLs marks each of its rows.
    void append(bool present)
    {
        const qsizetype bit = size_ % 64;
        if (bit == 0) {
            words_.push_back(0);
            before_.push_back(quint32(count_));
        }
        words_.back() |= quint64(present) << bit;
        count_ += present;
        ++size_;
    }
    // Every row of `other`, in order.
    void append(const PresentRows &other);

    bool present(qsizetype row) const { return (words_[size_t(row) / 64] >> (row % 64)) & 1u; }
    // The values before `row`: the place of its value among the values kept.
    qsizetype place(qsizetype row) const;

private:
    std::vector<quint64> words_;
    std::vector<quint32> before_; // values before each word
    qsizetype size_ = 0;
    qsizetype count_ = 0;
};

} // namespace kalvo::db
