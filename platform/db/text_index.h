#pragma once
// Finds a column's pooled texts by their UTF-8 (column_values.h): a table of
// their ids, open-addressed by a hash of the bytes, so that a lookup makes
// no QByteArray or QString and compares bytes only on a matching hash.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstring>
#include <vector>

namespace kalvo::db {

namespace same_utf8 {
template <class Word>
bool SameEnds(const char *a, const char *b, qsizetype size)
{
    Word a1, a2, b1, b2;
    std::memcpy(&a1, a, sizeof(Word));
    std::memcpy(&b1, b, sizeof(Word));
    std::memcpy(&a2, a + size - qsizetype(sizeof(Word)), sizeof(Word));
    std::memcpy(&b2, b + size - qsizetype(sizeof(Word)), sizeof(Word));
    return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}
} // namespace same_utf8

// Whether two texts have the same bytes; cheaper than comparing their order.
// Texts of 4 to 16 bytes (codes, units, dates) compare as two words that
// overlap, without a call.
inline bool SameUtf8(QByteArrayView a, QByteArrayView b)
{
    const qsizetype size = a.size();
    if (size != b.size())
        return false;
    if (size >= 8 && size <= 16)
        return same_utf8::SameEnds<quint64>(a.data(), b.data(), size);
    if (size >= 4 && size < 8)
        return same_utf8::SameEnds<quint32>(a.data(), b.data(), size);
    return std::memcmp(a.data(), b.data(), size_t(size)) == 0;
}

class TextIndex
{
public:
    static constexpr quint32 kNone = 0xffffffffu;

    // Where a text is, or goes once added.
    struct Place {
        quint32 id; // kNone: not among the texts
        quint32 hash;
        size_t slot;
    };

    // The place of `utf8` among `texts`, the texts the ids index.
    Place find(QByteArrayView utf8, const QList<QByteArray> &texts) const;
    // Records `id` for the text that find() did not find at `place`.
    void add(const Place &place, quint32 id);

private:
    struct Slot {
        quint32 id = kNone;
        quint32 hash = 0;
    };
    void put(Slot entry);
    void rehash(size_t slots);

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

} // namespace kalvo::db
