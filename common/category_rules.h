#pragma once
// The categories a master record of an entry kind may lie under, as the
// record editor checks them at the save and the server's master-data writer
// checks them again, whoever sends the record: the category a record gets
// when it has none, and the rules on the category path (`class`) with the
// message of each. "商品录入" and the entries not named here have no rule.

#include <QString>

namespace kalvo {

// The category of a kind's record saved without one; empty when the kind has no default.
QString DefaultCategory(const QString &entryName);

// The message when `category` breaks a rule of the kind ("类别必需包含[/供货商]"),
// else empty; the rules are asked in order and the first broken one answers.
QString CategoryRefusal(const QString &entryName, const QString &category);

} // namespace kalvo
