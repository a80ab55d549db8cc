#pragma once
// The rules of a master record's values at the save that only the record
// editor checks, on texts only: the lens powers. The category rules, which
// the server checks again, are common/category_rules.h.

#include <QString>

namespace kalvo::client {

// The message when a lens's sphere `qgd` or cylinder `sgd` is not written
// without a sign, with two decimals, in steps of 0.25; else empty.
QString LensPowerRefusal(const QString &qgd, const QString &sgd);

} // namespace kalvo::client
