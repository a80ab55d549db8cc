#include "platform/db/text_index.h"

#include <QHashFunctions>
#include <cstring>
#include <utility>

namespace kalvo::db {

namespace {

constexpr size_t kFirstSlots = 16;

// The last 1 to 7 bytes of a text as one word, read without a loop: two
// loads that overlap, or the first, middle and last byte, cover them all.
quint64 TailWord(const char *bytes, qsizetype size)
{
    if (size >= 4) {
        quint32 first;
        quint32 last;
        std::memcpy(&first, bytes, 4);
        std::memcpy(&last, bytes + size - 4, 4);
        return first | quint64(last) << 32;
    }
    return quint64(uchar(bytes[0])) | quint64(uchar(bytes[size / 2])) << 8 | quint64(uchar(bytes[size - 1])) << 16;
}

// A hash of short texts eight bytes at a time, seeded per process as Qt's
// own hashes are, so that chosen texts cannot crowd one slot.
quint32 HashOfUtf8(QByteArrayView utf8)
{
    static const quint64 seed = quint64(QHashSeed::globalSeed()) | 1;
    quint64 hash = seed ^ (quint64(utf8.size()) * 0x9e3779b97f4a7c15ull);
    const char *bytes = utf8.data();
    qsizetype left = utf8.size();
    for (; left >= 8; bytes += 8, left -= 8) {
        quint64 word;
        std::memcpy(&word, bytes, 8);
        hash = (hash ^ word) * 0xbf58476d1ce4e5b9ull;
        hash ^= hash >> 31;
    }
    if (left > 0)
        hash = (hash ^ TailWord(bytes, left)) * 0x94d049bb133111ebull;
    hash ^= hash >> 33; // every bit of the bytes reaches the low bits, which pick the slot
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return quint32(hash);
}

} // namespace

TextIndex::Place TextIndex::find(QByteArrayView utf8, const QList<QByteArray> &texts) const
{
    const quint32 hash = HashOfUtf8(utf8);
    if (slots_.empty())
        return {kNone, hash, 0};
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot &at = slots_[slot];
        if (at.id == kNone)
            return {kNone, hash, slot};
        if (at.hash == hash && SameUtf8(texts[at.id], utf8))
            return {at.id, hash, slot};
    }
}

// At most half the slots are used, so that a search ends soon at a free one.
void TextIndex::add(const Place &place, quint32 id)
{
    if (slots_.empty()) {
        rehash(kFirstSlots);
        put({id, place.hash});
    } else {
        slots_[place.slot] = {id, place.hash};
    }
    if (++used_ * 2 > slots_.size())
        rehash(slots_.size() * 2);
}

void TextIndex::put(Slot entry)
{
    const size_t mask = slots_.size() - 1;
    size_t slot = entry.hash & mask;
    while (slots_[slot].id != kNone)
        slot = (slot + 1) & mask;
    slots_[slot] = entry;
}

void TextIndex::rehash(size_t slots)
{
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots));
    for (const Slot &entry : old)
        if (entry.id != kNone)
            put(entry);
}

} // namespace kalvo::db
