#pragma once
// What stopped a Backup, a Restore or a listing, and the file or folder
// concerned: the error codes keep their fixed texts for the owners that
// compare them, while an administrator's tool says what happened where.

#include <QString>

namespace kalvo::archive {

struct ArchiveFailure {
    enum class What {
        None,
        ArchiveUnreadable, // the archive (or a volume) cannot be opened, or it is no archive
        ArchiveDamaged,    // an entry or a block of the archive cannot be read
        ArchiveUnwritable, // the archive (or a volume) cannot be created or written
        FolderUnwritable,  // no file can be made in the folder of the archive
        SourceUnreadable,  // a file to pack cannot be read
        NameNotStorable,   // a file name the archive cannot hold
        NameTwice,         // two files to be stored under the same name
        FolderNotMade,     // a folder to restore into cannot be made
        FileNotCreated,    // no file can be created in the folder restored into
        FileNotWritten,    // a restored file cannot be written or put in place
        UnsafeName,        // a stored name that would restore outside the folder
        Compression,       // zlib failed on a block of the file
        RestoreBound,      // unpacking the archive would write more than it may
    };
    What what = What::None;
    QString path;
    int systemError = 0; // errno, when the system refused
};

// The failure in the administrator's words, naming its path and, when the
// system refused, why ("无法建立文件夹 /srv/x：没有权限。").
QString ArchiveFailureText(const ArchiveFailure &failure);

} // namespace kalvo::archive
