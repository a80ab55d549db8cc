#pragma once
// Where the data lives: the data folder "../data" beside the program folder,
// unless a command-line option or the environment variable KALVO_DATA_DIR
// names another; beside it the exchange folders "../outtemp" and "../intemp",
// the backup folder "../autobackup" and "../snapshot" (the consistent copies
// of account sets that the server makes for a backup), created when missing.

#include <QString>

namespace kalvo::db {

// The data folder: `chosen` when not empty, else $KALVO_DATA_DIR, else
// "../data" beside the running program. Absolute, without a trailing "/".
QString ResolveDataFolder(const QString &chosen = {});

// Whether `chosen`, else $KALVO_DATA_DIR, names the data folder.
bool DataFolderNamed(const QString &chosen);

// Whether the programs in `programFolder` are the Debian package's, which
// marks them with the file "../share/kalvo/package": they keep no data
// beside them, whoever runs them.
bool IsPackagedProgramFolder(const QString &programFolder);

// The client's data folder: as ResolveDataFolder, but beside a package's
// programs, or where this user cannot write "../data" beside the program
// folder `programFolder`, the user's own "$XDG_DATA_HOME/kalvo/client/data".
QString ResolveClientDataFolder(const QString &chosen, const QString &programFolder);

// The folders beside the data folder (absolute paths).
QString OutTempFolder(const QString &dataFolder);
QString InTempFolder(const QString &dataFolder);
QString AutoBackupFolder(const QString &dataFolder);
QString SnapshotFolder(const QString &dataFolder);

// The CMake build folder that holds `folder` (a folder with a CMakeCache.txt
// among its ancestors), or empty: books kept there go with the build folder.
QString EnclosingBuildFolder(const QString &folder);

// Creates the data folder and the folders beside it, readable by the owner
// only (0700); false when one cannot be made.
bool EnsureDataFolders(const QString &dataFolder);

// Makes the data folder and the folders beside it that were made beforehand
// with access for others 0700 as well; answers, for each that stays open to
// others, the folder, why and the command that mends it.
QStringList MakeDataFoldersPrivate(const QString &dataFolder);

} // namespace kalvo::db
