#include "platform/db/columns_by_name.h"

#include <algorithm>
#include <bit>

namespace kalvo::db {
namespace {

// Whether the two names hold the same characters: compared here, as a name is a few characters,
// rather than through Qt's general comparison.
bool SameCharacters(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
}

} // namespace

ColumnsByName::ColumnsByName(const QList<Column> &columns) : slots_(std::bit_ceil(size_t(columns.size()) * 2 + 1), -1)
{
    for (const Column &column : columns)
        names_ << column.name.toLower();
    const size_t mask = slots_.size() - 1;
    for (qsizetype i = 0; i < names_.size(); ++i) {
        if (findLower(names_[i]) >= 0)
            continue; // the first of equal names wins
        size_t slot = slotOf(names_[i]);
        while (slots_[slot] >= 0)
            slot = (slot + 1) & mask;
        slots_[slot] = qint32(i);
    }
}

qsizetype ColumnsByName::find(QStringView name) const
{
    const qsizetype i = findLower(name);
    return i >= 0 ? i : findLower(name.toString().toLower());
}

qsizetype ColumnsByName::findLower(QStringView name) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = slotOf(name); slots_[slot] >= 0; slot = (slot + 1) & mask) {
        if (SameCharacters(names_[slots_[slot]], name))
            return slots_[slot];
    }
    return -1;
}

size_t ColumnsByName::slotOf(QStringView name) const
{
    // The length, the first two characters and the last: the names of one table seldom share them
    // all (kcnumber, cknumber, jcnumber, jjnumber …), and two that do cost one comparison more.
    const qsizetype size = name.size();
    size_t hash = size_t(size);
    if (size > 0) {
        const char16_t *c = name.utf16();
        hash = ((hash * 31 + c[0]) * 31 + c[size > 1 ? 1 : 0]) * 31 + c[size - 1];
    }
    return hash & (slots_.size() - 1);
}

} // namespace kalvo::db
