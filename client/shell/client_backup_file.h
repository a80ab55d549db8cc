#pragma once
// The client's archive engine with the main window's handlers, for every
// window that packs or unpacks an archive (the backups; the exchange
// windows): the progress goes into the progress window, errors are shown as
// the engine words them (what failed where, and why) in boxes captioned
// "提示", the next disk is asked for with OK and Cancel, and a restored
// database takes the current account set's name. The engine keeps its
// defaults: fastest compression, one volume (MaxSize 0), every file restored
// without its stored path.

#include "platform/archive/backup_file.h"

namespace kalvo::client {

class Tfmyhint;

// Where a restored file goes: a database (".gdb", exactly) under the name
// code + ".gdb" in the same folder, any other file where it was to go.
QString RestoredFileName(const QString &fileName, const QString &accountSetCode);

class ClientBackupFile
{
public:
    // `hint` must stay open while the engine runs.
    ClientBackupFile(Tfmyhint &hint, const QString &accountSetCode);
    ClientBackupFile(const ClientBackupFile &) = delete;
    ClientBackupFile &operator=(const ClientBackupFile &) = delete;

    archive::TBackupFile &engine() { return engine_; }

private:
    archive::TBackupFile engine_;
};

} // namespace kalvo::client
