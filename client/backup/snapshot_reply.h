#pragma once
// What `backupset` answered: the absolute path of the server's consistent
// copy of the account set (the client packs it in place, on the server's
// machine), or a message to show instead. Used by the client's backups and
// by `kalvo-cli backup`.

#include <QString>

namespace kalvo::client {

struct SetSnapshot {
    QString path;    // the copy to pack; empty when there is none
    QString message; // else the text to show (captioned "提示")
};

// A reply that is not an absolute path is a message; a path that this
// process cannot read says why (the file or folder and its permission) and
// where to back up instead; a path that an archive cannot name (GB2312 lacks
// one of its characters) is "帐套数据备份失败。", as the server's own failure.
SetSnapshot ReadSnapshotReply(const QString &reply);

} // namespace kalvo::client
