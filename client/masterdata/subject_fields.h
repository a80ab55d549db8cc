#pragma once
// Whether the name and category of a subject can be typed in the record
// editor, kept in the layout rows (`writeset` of "health") of the subject
// kinds. Both open before every add or change of a subject; a system subject
// then locks them again, so that posting's subjects keep their name and place.

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// Makes `name` and `class` of the subject kind `entryName` editable.
void OpenSubjectFields(db::Connection &health, const QString &entryName);
// Makes them read-only when `subjectName` is one of the system subjects; true then.
bool LockSystemSubjectFields(db::Connection &health, const QString &entryName, const QString &subjectName);

} // namespace kalvo::client
