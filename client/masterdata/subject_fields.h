#pragma once
// The name and class of a subject in the record editor: editable for a new
// subject and for one the user made, read-only for a system subject, whose
// name and class posting relies on. Kept in the `readonly` flags of the
// kind's `writeset` rows `name` and `class`, which the editor reads.

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// Sets the flags before the editor opens on a subject of `kind` named
// `name` (empty for a new subject).
void PrepareSubjectFields(db::Connection &health, const QString &kind, const QString &name);

} // namespace kalvo::client
