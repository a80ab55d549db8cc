#pragma once
// One Restore call: reads the header and the entries, asks the owner about
// each file, decompresses restored blocks ahead on worker threads and writes
// them in order, follows continuation entries into the next volumes, and
// commits each restored file once its last block has been read.

#include "platform/archive/archive_reader.h"
#include "platform/archive/backup_run.h"
#include "platform/archive/block_codec.h"
#include "platform/archive/ordered_pool.h"
#include "platform/archive/restore_target.h"

#include <memory>

namespace kalvo::archive {

class RestoreRun : public BackupRun
{
public:
    explicit RestoreRun(TBackupFile &owner) : BackupRun(owner) {}
    bool run(const QString &archiveName, const QString &destination);
    // Whether the run stopped at the owner's MaxRestoreBytes.
    bool boundReached() const { return boundReached_; }

private:
    // A block decompressed by a worker and, when workers write, written by it.
    struct RestoredBlock {
        DecodedBlock block; // its data left out once a worker wrote it
        qint64 size = 0;
        qint64 offset = 0; // its place in the file
        bool readFailed = false;
        bool written = false;
        bool overBound = false; // it would pass MaxRestoreBytes: neither written nor counted
    };

    void readEntries();
    void startFile(const QByteArray &name);
    void continueFile(const QByteArray &name);
    bool decide(const QString &target, qint32 archivedDate) const;
    // Reads the marker and the blocks up to the terminator, into the file being
    // restored or past them.
    void readBlocks(bool atVolumeStart);
    void restoreBlocks();
    // `room` is what the file may hold within MaxRestoreBytes (negative: no bound).
    static RestoredBlock Decode(const RawBlockData &data, qint64 offset, qint64 room, QByteArray buffer,
                                RestoredFile *file);
    qint64 fileRoom() const;
    void skipBlocks();
    void commitFile();
    // A marker other than "EC2" aborts at a volume's start or in a skipped
    // entry; in a restored file it is code 1.
    bool readMarker(bool atVolumeStart);
    // The archive, or its volume, being read.
    QString volumeName() const;
    // Code 1 for an entry or block of the archive that cannot be read.
    void failDamaged();

    std::unique_ptr<ArchiveReader> reader_;
    QString archiveName_;
    QString destination_;
    bool ended_ = false;
    int volume_ = 1;
    bool inFile_ = false;                // the last entry was a file, which a continuation may go on with
    std::unique_ptr<RestoredFile> file_; // the file being restored
    // Declared after file_, so its workers stop before the file closes.
    std::unique_ptr<OrderedPool<RestoredBlock>> pool_;
    qint32 fileDate_ = 0;
    qint64 fileQueued_ = 0; // where its next block goes
    qint64 fileStart_ = 0;  // the bytes restored before it
    bool workersWrite_ = false;
    bool shortBlock_ = false; // a block under 16384 bytes ended it
    bool boundReached_ = false;
};

} // namespace kalvo::archive
