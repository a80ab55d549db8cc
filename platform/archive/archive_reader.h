#pragma once
// Reads the bytes of an archive, holding every length to the format's bounds
// so that a damaged or hostile archive never makes a large allocation.
// Volumes after the first are opened by name when the caller says so.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

class QIODevice;

namespace kalvo::archive {

struct ArchiveHeader {
    QByteArray title;
    qint32 totalBytes = 0;
    qint32 fileCount = 0;
};

// What a name length introduces.
struct EndEntry {};
struct NamedEntry {
    QByteArray name; // a file's stored name, or a continuation entry
};
struct ReadFailure {}; // the archive ends early or breaks a bound
using Entry = std::variant<EndEntry, NamedEntry, ReadFailure>;

// What a block length introduces.
struct Terminator {};
struct RawBlockData {
    qint32 length = 0; // as on disk: positive zlib stream, negative raw bytes
    QByteArray data;   // empty when the block was skipped
};
using BlockItem = std::variant<Terminator, RawBlockData, ReadFailure>;

class ArchiveReader
{
public:
    // Reads the file `firstVolume` and the volumes beside it.
    explicit ArchiveReader(const QString &firstVolume);
    // Reads `stream`, which stays open and owned by the caller; one volume. The
    // stream is read in large pieces, so it may be left past the archive's end.
    explicit ArchiveReader(QIODevice *stream);
    ~ArchiveReader();

    // Opens the first volume; false when it cannot be opened.
    bool open();
    const QString &firstVolume() const { return firstVolume_; }
    // The file being read; empty when reading a stream.
    const QString &volumePath() const { return volumePath_; }
    // The errno of a volume that could not be opened.
    int openError() const { return openError_; }

    std::optional<ArchiveHeader> readHeader();
    Entry readEntry();
    std::optional<qint32> readDate();
    // Reads four bytes; true when they are the marker "EC2" and a zero byte.
    std::optional<bool> readMarker();
    // Reads a block length and its data (`skip`: moves past the data instead).
    BlockItem readBlock(bool skip);

    // Closes the current volume and opens `path` as the next; false when it
    // cannot be opened (or the archive is a stream).
    bool openVolume(const QString &path);

private:
    std::optional<qint32> readInt32();
    std::optional<QByteArray> readBytes(qint32 size);
    bool read(char *out, qint64 size);
    bool skipBytes(qint32 size);

    QString firstVolume_; // empty when reading the caller's stream
    QString volumePath_;
    int openError_ = 0;
    QIODevice *stream_ = nullptr;
    std::unique_ptr<QFile> file_;
    // Read in large pieces: most lengths and blocks come from here.
    QByteArray buffer_;
    qsizetype bufferStart_ = 0;
};

} // namespace kalvo::archive
