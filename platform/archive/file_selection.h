#pragma once
// Chooses the files a backup packs from a list of items. An item is a path or
// a pattern whose last part may hold "*" and "?" ("*.*" is every file), and
// may end with " /s" to take the same pattern in every subfolder too.
//
// Names keep their case and are compared with it (Linux names are
// case-sensitive). A subfolder is visited before its parent's own files, in
// name order; folders whose names start with "." and folders reached through
// a symbolic link are not visited. Every regular file that matches is taken,
// hidden ones included; FIFOs, sockets and devices never are.

#include <QString>
#include <QStringList>

namespace kalvo::archive {

// The absolute paths the items select, each once, leaving out `archiveName`.
QStringList SelectFiles(const QStringList &items, const QString &archiveName);

// The name an archive stores for `path`: the absolute path with "\" for "/".
QString StoredName(const QString &path);

} // namespace kalvo::archive
