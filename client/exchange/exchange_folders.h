#pragma once
// The client's exchange folders: those beside the data folder that the
// local server shares ("outtemp" for exports, "intemp" for imports), created
// when missing. The clean-up and the package list look only at regular files
// directly in a folder and never follow a link; names containing ".bck" in any
// letter case are archives and are neither deleted nor packed.

#include <QString>
#include <QStringList>

namespace kalvo::client {

QString ExchangeOutFolder(const QString &dataFolder);
QString ExchangeInFolder(const QString &dataFolder);

// Deletes the staged files of `folder`.
void EmptyExchangeFolder(const QString &folder);
// The staged files of `folder` (absolute paths, in name order).
QStringList StagedFiles(const QString &folder);

} // namespace kalvo::client
