#pragma once
// TBackupFile packs a list of files into a ".bck" archive and unpacks one into
// a folder (the format: archive_format.h and README.md beside this file).
//
// Events are plain callbacks, called on the caller's thread; a handler stops a
// run by clearing its `continueRun`. Compression and decompression run on
// worker threads, while every event and decision happens in archive order, so
// the archive, the moment of a stop, a volume change or an error are the same
// whatever the number of threads.
//
// Codes 1, 4, 6 and 7 stop a run and are reported once at its end, after the
// final progress event, through OnError (or an error box when it is not set).
// A damaged header or a wrong marker outside a restored file aborts Restore with
// an ArchiveError of code 3 or 5; no event follows it. Any other damage is
// code 1, and a restored file replaces its target only when all of it was read
// without fault. Beside the code, LastFailure() (or the ArchiveError) says what
// failed where, and the text an error carries says it in the user's words
// (FailureText).

#include "platform/archive/archive_failure.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QIODevice;

namespace kalvo::archive {

enum class TBackupMode { bmAll, bmIncremental };
enum class TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

enum BackupError {
    kNoError = 0,
    kErrorCannotReadFile = 1,
    kErrorOverwritingFile = 2, // kept for its text; no run sets it
    kErrorCannotReadArchive = 3,
    kErrorCannotWriteArchive = 4,
    kErrorInvalidArchiveType = 5,
    kErrorCompression = 6,
    kErrorFileIdTemporary = 7, // kept for its text; the file list is packed from memory
};

// The text of an error code alone, for a failure that names nothing more.
QString BackupErrorText(int code);
// What an error of `code` says to the user: the failure with its path and
// reason when one is known ("无法写入文件夹 /media/usb：没有权限。"), else the
// code's text.
QString FailureText(int code, const ArchiveFailure &failure);

// The archive name that means BackupStream or RestoreStream.
inline const QString kStreamArchiveName = QStringLiteral(":STREAM");

// The failure that aborts a Restore without an error code.
class ArchiveError : public std::runtime_error
{
public:
    ArchiveError(int code, const ArchiveFailure &failure)
        : std::runtime_error(FailureText(code, failure).toStdString()), code_(code), failure_(failure)
    {}
    int code() const { return code_; }
    QString text() const { return FailureText(code_, failure_); }
    const ArchiveFailure &failure() const { return failure_; }

private:
    int code_;
    ArchiveFailure failure_;
};

using TProgressEvent = std::function<void(const QString &fileName, int percent, bool &continueRun)>;
using TNeedDiskEvent = std::function<void(quint16 diskId, bool &continueRun)>;
// `fileName` is the target path and `fileDate` the archived DOS date-time; both
// the path and the decision may be changed.
using TRestoreFileEvent = std::function<void(QString &fileName, qint32 fileDate, bool &doRestore)>;
// A restored file, complete and still open; its date is set and it is closed after.
using TFileRestoredEvent = std::function<void(const QString &fileName, QFile &stream)>;
using TBackupErrorEvent = std::function<void(int error, const QString &errorText)>;

class TBackupFile
{
public:
    QString Version() const { return QStringLiteral("5.10"); }

    const QString &BackupTitle() const { return backupTitle_; }
    void SetBackupTitle(const QString &title) { backupTitle_ = title; }
    // Incremental packs every file as well: Linux files have no archive attribute.
    TBackupMode BackupMode() const { return backupMode_; }
    void SetBackupMode(TBackupMode mode);
    TCompressionLevel CompressionLevel() const { return compressionLevel_; }
    void SetCompressionLevel(TCompressionLevel level) { compressionLevel_ = level; }
    TRestoreMode RestoreMode() const { return restoreMode_; }
    void SetRestoreMode(TRestoreMode mode) { restoreMode_ = mode; }
    // Largest volume in bytes; 0 writes one volume. A size that cannot hold a
    // block after a volume's marker makes Backup fail with code 4.
    qint32 MaxSize() const { return maxSize_; }
    void SetMaxSize(qint32 size) { maxSize_ = size; }
    // Kept for owners that set it; clearing an archive attribute means nothing here.
    bool SetArchiveFlag() const { return setArchiveFlag_; }
    void SetSetArchiveFlag(bool on) { setArchiveFlag_ = on; }
    bool RestoreFullPath() const { return restoreFullPath_; }
    void SetRestoreFullPath(bool on) { restoreFullPath_ = on; }
    // Most bytes a Restore writes in all; 0 is no bound. A Restore that would
    // write more stops with code 1, and the file being written is discarded.
    qint64 MaxRestoreBytes() const { return maxRestoreBytes_; }
    void SetMaxRestoreBytes(qint64 bytes) { maxRestoreBytes_ = bytes; }
    // Whether the last Restore stopped at MaxRestoreBytes rather than at damage
    // (both report code 1), so that an owner can say which.
    bool RestoreBoundReached() const { return restoreBoundReached_; }
    // Stores each file under its name alone, without its folder: for files
    // whose folder means nothing where the archive is restored (the server's
    // copy of a set). Two files of one name then fail the backup with code 4.
    bool StoreNamesOnly() const { return storeNamesOnly_; }
    void SetStoreNamesOnly(bool on) { storeNamesOnly_ = on; }
    bool SaveFileID() const { return saveFileId_; }
    void SetSaveFileID(bool on) { saveFileId_ = on; }
    // Threads that compress or decompress blocks; 0 is one per core.
    int ThreadCount() const { return threadCount_; }
    void SetThreadCount(int threads) { threadCount_ = threads; }
    // Streams for the archive name ":STREAM" (not owned; one volume only).
    QIODevice *BackupStream() const { return backupStream_; }
    void SetBackupStream(QIODevice *stream) { backupStream_ = stream; }
    QIODevice *RestoreStream() const { return restoreStream_; }
    void SetRestoreStream(QIODevice *stream) { restoreStream_ = stream; }

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TFileRestoredEvent OnFileRestored;
    TBackupErrorEvent OnError;

    // Packs the files the items select (see file_selection.h) into
    // `archiveName`; true when every one was packed and the archive ended.
    bool Backup(const QStringList &files, const QString &archiveName);
    // Unpacks `archiveName` into `destination` (which must not be empty); true
    // when it was read to its end without error or stop. A missing archive
    // answers false with no event. A further volume is asked for until its
    // file is there or the owner stops the run.
    bool Restore(const QString &archiveName, const QString &destination);

    // What stopped the last Backup or Restore with an error code; What::None
    // after one that succeeded or was stopped by its owner.
    const ArchiveFailure &LastFailure() const { return lastFailure_; }
    // For an owner whose own step around a run failed (BackupReplacing).
    void SetLastFailure(const ArchiveFailure &failure) { lastFailure_ = failure; }

private:
    QString backupTitle_;
    TBackupMode backupMode_ = TBackupMode::bmAll;
    TCompressionLevel compressionLevel_ = TCompressionLevel::clFastest;
    TRestoreMode restoreMode_ = TRestoreMode::rmAll;
    qint32 maxSize_ = 0;
    qint64 maxRestoreBytes_ = 0;
    bool restoreBoundReached_ = false;
    bool setArchiveFlag_ = false;
    bool restoreFullPath_ = false;
    bool saveFileId_ = false;
    bool storeNamesOnly_ = false;
    ArchiveFailure lastFailure_;
    int threadCount_ = 0;
    QIODevice *backupStream_ = nullptr;
    QIODevice *restoreStream_ = nullptr;
};

} // namespace kalvo::archive
