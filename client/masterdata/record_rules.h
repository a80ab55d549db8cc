#pragma once
// The rules of a master record's values at the save, by kind, on texts only:
// the category a record gets when it has none, the category a kind must (or
// must not) lie under, and the lens powers.

#include <QString>

namespace kalvo::client {

// The category of a kind's record saved without one; empty when the kind has
// no default (lenses get theirs after the power checks).
QString DefaultCategory(const QString &entryName);

// The message when `category` breaks a rule of the kind, else empty. The lens
// kinds check only their category here; their powers come first.
QString CategoryRefusal(const QString &entryName, const QString &category);

// The message when a lens's sphere `qgd` or cylinder `sgd` is not written
// without a sign, with two decimals, in steps of 0.25; else empty.
QString LensPowerRefusal(const QString &qgd, const QString &sgd);

} // namespace kalvo::client
