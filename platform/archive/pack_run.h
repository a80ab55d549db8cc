#pragma once
// One Backup call: selects the files, writes the header, each file's entry and
// blocks (compressed ahead on worker threads, written in order), the volumes
// and the end entry.

#include "platform/archive/backup_run.h"
#include "platform/archive/block_codec.h"
#include "platform/archive/ordered_pool.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace kalvo::archive {

class ArchiveWriter;

class PackRun : public BackupRun
{
public:
    explicit PackRun(TBackupFile &owner) : BackupRun(owner) {}
    bool run(const QStringList &items, const QString &archiveName);

private:
    struct PackedBlock {
        EncodedBlock block;
        qint64 sourceBytes = 0;
        bool readFailed = false;
        int readError = 0; // errno of the failed read
    };
    struct Item {
        QString path;          // empty for the file list
        QByteArray storedName; // GB2312
    };
    // Up to 16384 bytes of a source; empty at its end; nullopt when it failed.
    using Source = std::function<std::optional<QByteArray>()>;

    bool plan(const QStringList &paths);
    // The name `path` is stored under.
    QString storedName(const QString &path) const;
    // Code 4: the archive, or its current volume, cannot be written.
    void failWriting(const ArchiveWriter &writer);
    bool checkMaxSize(bool toStream);
    void pack(ArchiveWriter &writer);
    void packFile(ArchiveWriter &writer, const Item &item);
    void packFileList(ArchiveWriter &writer, const Item &item);
    // Writes the marker, the blocks and the terminator of one entry.
    void packBlocks(ArchiveWriter &writer, const QString &shownName, qint32 dosDateTime, const Source &source);
    bool startNextVolume(ArchiveWriter &writer);
    int level() const;

    std::unique_ptr<OrderedPool<PackedBlock>> pool_;
    QString archiveName_;
    QList<Item> items_;
    QByteArray fileList_;
    qint32 fileCount_ = 0;
    bool ended_ = false;
};

} // namespace kalvo::archive
