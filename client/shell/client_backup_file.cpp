/*
 * Plugs four handlers into an archive engine when the object is built; from then on the engine
 * calls back for progress, the next disk, a restored file's name and errors. The restore handler
 * passes each name through RestoredFileName.
 */
#include "client/shell/client_backup_file.h"

#include "client/shell/tfmyhint.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvo::client {

QString RestoredFileName(const QString &fileName, const QString &accountSetCode)
{
    const QString database = accountSetCode + u".gdb"_s;
    const QFileInfo file(fileName);
    // With the code A01, /data/old.gdb becomes /data/A01.gdb; old.GDB stays as it is, since
    // endsWith compares case-sensitively.
    if (!fileName.endsWith(u".gdb") || file.fileName() == database)
        return fileName;
    return file.dir().filePath(database);
}

ClientBackupFile::ClientBackupFile(Tfmyhint &hint, const QString &accountSetCode)
{
    engine_.OnProgress = [&hint](const QString &fileName, int percent, bool &) {
        hint.showProgress(fileName, percent);
    };
    engine_.OnNeedDisk = [](quint16 disk, bool &continueRun) {
        continueRun =
            ui::CurrentPrompter().ask(u"请插入第%1张软盘"_s.arg(disk), ui::kCaptionConfirm, ui::Icon::Question,
                                      {ui::Button::Ok, ui::Button::Cancel}, ui::Button::Ok) == ui::Button::Ok;
    };
    // The code is copied into the handler, which outlives the constructor's argument.
    engine_.OnRestoreFile = [accountSetCode](QString &fileName, qint32, bool &doRestore) {
        fileName = RestoredFileName(fileName, accountSetCode);
        doRestore = true;
    };
    engine_.OnError = [](int, const QString &errorText) { ui::ShowMessage(errorText); };
}

} // namespace kalvo::client
