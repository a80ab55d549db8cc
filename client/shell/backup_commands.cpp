#include "client/shell/backup_commands.h"

#include "client/backup/snapshot_reply.h"
#include "client/shell/client_backup_file.h"
#include "client/shell/layout_tables_copy.h"
#include "client/shell/tfmain.h"
#include "client/shell/tfmyhint.h"
#include "common/right_names.h"
#include "platform/archive/replacing_backup.h"
#include "platform/process/private_files.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kBackupDone = u"数据备份完成。"_s;

// Keeps the main window disabled while a backup runs.
class MainDisabled
{
public:
    explicit MainDisabled(TFmain &main) : main_(main) { main_.setEnabled(false); }
    ~MainDisabled() { main_.setEnabled(true); }
    MainDisabled(const MainDisabled &) = delete;
    MainDisabled &operator=(const MainDisabled &) = delete;

private:
    TFmain &main_;
};

// The folder `name` beside the data folder, created when missing; it holds
// books, so it is the user's alone.
QString FolderBeside(TFmain &main, const QString &name)
{
    const QString folder = QDir::cleanPath(main.dataFolder() + u"/../"_s + name);
    if (!process::MakePrivateFolder(folder))
        throw std::runtime_error(u"无法建立文件夹 %1"_s.arg(folder).toStdString());
    return folder;
}

// The archive the operator names in the save dialog, proposed as `proposed`
// + ".bck" in the folder `folderName`; empty when cancelled.
QString ChooseArchive(TFmain &main, const QString &folderName, const QString &proposed)
{
    const QString folder = FolderBeside(main, folderName);
    QString archive =
        ui::CurrentPrompter().saveFileName(kBackupCaption, QDir(folder).filePath(proposed + u".bck"_s), u"(*.bck)"_s);
    if (!archive.isEmpty() && QFileInfo(archive).suffix().isEmpty())
        archive += u".bck"_s;
    return archive;
}

// Packs `files` into `archive` with the progress in `hint`; true when written.
bool Pack(TFmain &main, Tfmyhint &hint, const QStringList &files, const QString &archive)
{
    hint.setHintMode(kHintArchiving);
    ClientBackupFile backup(hint, main.login().AccountSetCode);
    // The files lie in the server's or a temporary folder: their names are what a restore needs.
    backup.engine().SetStoreNamesOnly(true);
    if (!archive::BackupReplacing(backup.engine(), files, archive))
        return false;
    hint.showResult(u"备份完成。"_s);
    return true;
}

// Packs the server's copy of the account set into `archive`; true when written.
bool BackUpAccountSet(TFmain &main, const QString &archive, const QString &caption)
{
    const MainDisabled disabled(main);
    Tfmyhint hint(caption, kHintPreparingBackup);
    hint.showNow();
    const SetSnapshot snapshot = ReadSnapshotReply(main.data().call(u"backupset"_s));
    if (snapshot.path.isEmpty()) {
        hint.close();
        ui::ShowMessage(snapshot.message);
        return false;
    }
    return Pack(main, hint, {snapshot.path}, archive);
}

void N134Click(TFmain &main)
{
    if (!main.SharesServerFolder() || !main.HasRight(kBackupRight, true))
        return;
    const QString archive = ChooseArchive(main, u"backup"_s, u"backup"_s + main.login().WorkDate);
    if (!archive.isEmpty() && BackUpAccountSet(main, archive, kBackupCaption))
        ui::ShowMessage(kBackupDone);
}

void N212Click(TFmain &main)
{
    const QString archive = ChooseArchive(main, u"peizhi"_s, u"peizhi"_s + main.login().WorkDate);
    if (archive.isEmpty())
        return;
    const MainDisabled disabled(main);
    QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error(folder.errorString().toStdString());
    const QStringList files = CopyLayoutTables(main.settingsDatabase(), folder.path());
    Tfmyhint hint(kBackupCaption, kHintArchiving);
    hint.showNow();
    if (Pack(main, hint, files, archive)) {
        hint.close();
        ui::ShowMessage(kBackupDone);
    }
}

// The automatic backup on closing; its failures are told and the client ends.
void BackUpOnClosing(TFmain &main)
{
    const QString folder = FolderBeside(main, u"autobackup"_s);
    const QString archive = QDir(folder).filePath(u"backup"_s + main.login().WorkDate + u".bck"_s);
    BackUpAccountSet(main, archive, u"备份数据"_s);
}

} // namespace

void RegisterBackups(WindowRegistry &windows)
{
    // N134 refuses a network client before it asks for the right.
    windows.addCommand(u"N134"_s, {{}, {}, [](CommandContext &context) { N134Click(context.main); }});
    windows.addCommand(u"N212"_s, {{RightRule::Fixed, kBackupRight, true}, {}, [](CommandContext &context) {
                                       N212Click(context.main);
                                   }});
    windows.setClosingBackup(BackUpOnClosing);
}

} // namespace kalvo::client
