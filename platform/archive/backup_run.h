#pragma once
// The state of one Backup or Restore call: the continue flag, the error code,
// the byte counts behind the percentages, and the events every run raises.

#include "platform/archive/backup_file.h"

#include <QElapsedTimer>

namespace kalvo::archive {

class BackupRun
{
protected:
    explicit BackupRun(TBackupFile &owner);

    // Records the first error code, with what failed where, and stops the run.
    void fail(int code, const ArchiveFailure &failure);
    // The percentage of the bytes processed so far, to the owner.
    void progress(const QString &fileName);
    void progress(const QString &fileName, int percent);
    // Asks for volume `volume`; false when the run is to stop.
    bool needDisk(int volume);
    // The final progress event and the report of an error code.
    void finish();
    int threads() const;

    TBackupFile &owner_;
    bool continue_ = true;
    int error_ = kNoError;
    qint64 total_ = 0;
    qint64 processed_ = 0;

private:
    void handlePendingEvents();

    QElapsedTimer sinceEvents_;
};

// processed × 100 / total, rounded to the nearest whole number (halves to
// even), within 0 to 100; 100 when the total is not positive.
int Percent(qint64 processed, qint64 total);

} // namespace kalvo::archive
