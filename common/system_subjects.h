#pragma once
// The 25 subjects that posting keeps (the account set's template ships them):
// never deleted, their name and class never changed. Client and server both
// ask this list, by exact name.

#include <QStringList>

namespace kalvo {

const QStringList &SystemSubjects();

} // namespace kalvo
