#pragma once
// The files of an exchange folder, for the exchange tests.

#include <QDir>
#include <QStringList>

namespace kalvo::test {

// The names of every entry of `folder`, hidden ones too, in name order.
inline QStringList FolderNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace kalvo::test
