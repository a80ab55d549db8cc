#pragma once
// Automatic numbers of records and documents: a numbering kind's prefix
// followed by its counter. The partner kinds count apart in one table, so a
// number that another kind already gave is passed over. The server takes
// numbers by this rule and the entry windows preview them by it.

#include <QString>

#include <functional>

namespace kalvo {

// `prefix` followed by `counter` padded on the left with "0" to 6 digits.
QString AutoNumberText(const QString &prefix, qint64 counter);

// The first of the numbers `next` hands out in turn that `taken` does not hold.
QString FirstUntakenNumber(const std::function<QString()> &next, const std::function<bool(const QString &)> &taken);

} // namespace kalvo
