#pragma once
// Files that only the server's user may read: the books, the passwords' key,
// the TLS key. The server makes every file and folder of its own private,
// and refuses a key file that others can read.

#include <QString>

namespace kalvo::process {

// From now on the process creates files 0600 and folders 0700 (umask 077).
void KeepNewFilesPrivate();

// Creates `folder` and the folders above it that are missing, each 0700
// whatever the umask; false, with errno telling why, when one cannot be made.
bool MakePrivateFolder(const QString &folder);

// Empty when only the owner may read and write `path`; else the message that
// names the file and the command that mends it.
QString OwnerOnlyRefusal(const QString &path);

} // namespace kalvo::process
