#pragma once
// Writes the bytes of an archive: the header, entries, blocks and, when a
// volume size is set, the continuation entries and the further volumes.
// Every write answers false when the target refused it.

#include "platform/archive/block_codec.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

class QIODevice;

namespace kalvo::archive {

class ArchiveWriter
{
public:
    // Writes volumes of the file `firstVolume`, of at most about `maxSize` bytes
    // each (0: one volume).
    ArchiveWriter(const QString &firstVolume, qint64 maxSize);
    // Writes into `stream`, which stays open and owned by the caller; one volume.
    explicit ArchiveWriter(QIODevice *stream);
    ~ArchiveWriter();

    // Creates (or replaces) the first volume; a new file is 0600, as it holds books.
    bool open();
    // Flushes the current volume to disk and closes it.
    bool close();

    bool writeHeader(const QByteArray &title, qint32 totalBytes, qint32 fileCount);
    bool writeEntryName(const QByteArray &name);
    bool writeDateAndMarker(qint32 dosDateTime);
    bool writeBlock(const EncodedBlock &block);
    bool writeTerminator();
    bool writeEnd();

    // True when the current volume has reached its threshold: the next block
    // belongs to the next volume.
    bool volumeFull() const;
    int volume() const { return volume_; }
    // The file of the current volume; empty when writing a stream.
    QString volumePath() const;
    // The errno of the last step that failed, 0 when the system gave none.
    int systemError() const { return systemError_; }
    // Writes the continuation entry naming the next volume and closes this one.
    bool endVolume();
    // Creates the next volume and writes its opening marker.
    bool openNextVolume();

private:
    bool writeInt32(qint32 value);
    bool write(const char *data, qint64 size);
    // Keeps errno as the reason of a step that failed.
    bool noted(bool ok);

    QString firstVolume_; // empty when writing the caller's stream
    qint64 maxSize_ = 0;
    QIODevice *stream_ = nullptr;
    std::unique_ptr<QFile> file_;
    int volume_ = 1;
    int systemError_ = 0;
};

} // namespace kalvo::archive
