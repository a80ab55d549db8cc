/*
 * Packs a presence flag per row into 64-bit words and notes, as each word opens, how many values
 * came before it, so that finding a value's place takes one lookup and one bit count.
 */
#include "platform/db/present_rows.h"

#include <algorithm>
#include <bit>

namespace kalvo::db {

void PresentRows::append(bool present, qsizetype rows)
{
    for (qsizetype added = 0; added < rows;) {
        const qsizetype bit = size_ % 64;
        if (bit == 0) {
            words_.push_back(0);
            before_.push_back(quint32(count_));
        }
        const qsizetype taken = std::min<qsizetype>(64 - bit, rows - added);
        if (present) {
            // Shifting by 64 is undefined, so a full word gets its mask directly.
            const quint64 ones = taken == 64 ? ~quint64(0) : (quint64(1) << taken) - 1;
            words_.back() |= ones << bit;
            count_ += taken;
        }
        size_ += taken;
        added += taken;
    }
}

void PresentRows::append(const PresentRows &other)
{
    for (qsizetype row = 0; row < other.size_;) {
        const bool present = other.present(row);
        qsizetype run = 1;
        while (row + run < other.size_ && other.present(row + run) == present)
            ++run;
        append(present, run);
        row += run;
    }
}

qsizetype PresentRows::place(qsizetype row) const
{
    // With rows 0, 2 and 3 present, row 3 keeps bits 0b101 below it and gets place 2.
    const size_t word = size_t(row) / 64;
    const quint64 below = (quint64(1) << (row % 64)) - 1;
    return qsizetype(before_[word]) + std::popcount(words_[word] & below);
}

} // namespace kalvo::db
