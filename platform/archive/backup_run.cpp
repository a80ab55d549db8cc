/*
 * Holds what a run shares with its owner: the progress count, the first error and the wish to go
 * on. Handlers get continue_ by reference and stop the run by clearing it, while fail() records an
 * error and clears it too. The run's own loop has to look at continue_, as nothing here interrupts
 * it. finish() comes last and reports the recorded error.
 */
#include "platform/archive/backup_run.h"

#include "platform/ui/prompter.h"

#include <QCoreApplication>
#include <QThread>

using namespace Qt::StringLiterals;

namespace kalvo::archive {
namespace {

// Pending events are handled at most this often (milliseconds), enough to
// keep a progress window painting without slowing small blocks down.
constexpr qint64 kEventInterval = 20;

} // namespace

int Percent(qint64 processed, qint64 total)
{
    // An empty total counts as done, which also keeps the division below from a zero divisor.
    if (total <= 0 || processed >= total)
        return 100;
    if (processed <= 0)
        return 0;
    const qint64 scaled = processed * 100;
    qint64 percent = scaled / total;
    const qint64 twiceRest = scaled % total * 2;
    // Rounds to the nearest percent, and a tie to the even one: 1 of 200 gives 0, 3 of 200 gives 2
    // and 5 of 200 gives 2. 999 of 1000 already gives 100, so 100 doesn't prove that all was
    // processed.
    if (twiceRest > total || (twiceRest == total && percent % 2 == 1))
        ++percent;
    return static_cast<int>(percent);
}

BackupRun::BackupRun(TBackupFile &owner) : owner_(owner)
{
    sinceEvents_.start();
}

void BackupRun::fail(int code, const ArchiveFailure &failure)
{
    // Only the first failure is kept, so a later one that follows from it can't hide the cause.
    if (error_ == kNoError) {
        error_ = code;
        owner_.SetLastFailure(failure);
    }
    continue_ = false;
}

void BackupRun::progress(const QString &fileName)
{
    handlePendingEvents();
    progress(fileName, Percent(processed_, total_));
}

void BackupRun::progress(const QString &fileName, int percent)
{
    if (owner_.OnProgress)
        owner_.OnProgress(fileName, percent, continue_);
}

bool BackupRun::needDisk(int volume)
{
    if (owner_.OnNeedDisk) {
        owner_.OnNeedDisk(static_cast<quint16>(volume), continue_);
    } else {
        const QString text = u"请插入第%1张磁盘，然后按“确定”继续。"_s.arg(volume);
        // Cancel by default: a console without a person to insert a disk stops.
        const ui::Button answer = ui::CurrentPrompter().ask(text, ui::kCaptionInfo, ui::Icon::Information,
                                                            {ui::Button::Ok, ui::Button::Cancel}, ui::Button::Cancel);
        // An Ok can't revive a run that was already stopped.
        continue_ = continue_ && answer == ui::Button::Ok;
    }
    return continue_;
}

void BackupRun::finish()
{
    // This form handles no pending events, and it comes before the error, so a progress window is
    // complete when the message appears.
    progress(QString(), 100);
    // A run stopped by its owner has no error and ends without a message.
    if (error_ == kNoError)
        return;
    const QString text = FailureText(error_, owner_.LastFailure());
    if (owner_.OnError)
        owner_.OnError(error_, text);
    else
        ui::ShowMessage(text, ui::kCaptionInfo, ui::Icon::Error);
}

int BackupRun::threads() const
{
    return owner_.ThreadCount() > 0 ? owner_.ThreadCount() : QThread::idealThreadCount();
}

void BackupRun::handlePendingEvents()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Events are handled only on the application's own thread; a run on another thread, or without
    // an application, leaves them alone.
    if (!app || app->thread() != QThread::currentThread() || sinceEvents_.elapsed() < kEventInterval)
        return;
    // Restarted before the events are handled, so that a handler leading back here doesn't at once
    // start another round.
    sinceEvents_.restart();
    QCoreApplication::processEvents();
}

} // namespace kalvo::archive
