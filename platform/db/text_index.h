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

// Whether two texts have the same bytes; cheaper than comparing their order.
inline bool SameUtf8(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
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
