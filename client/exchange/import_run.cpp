/*
 * Runs one import from the choice of the archive to the closing message. ImportArchive checks the
 * conditions, remembers the folder and takes the lock; UnpackAndMerge then fills the in folder and
 * has the server merge it. Its optional result carries the outcome: no value means the user has
 * already been told, any text is still to be shown. The ImportKind supplies the texts, the right
 * and the server method, so both directions take the same path.
 */
#include "client/exchange/import_run.h"

#include "client/exchange/exchange_folders.h"
#include "client/exchange/exchange_lock.h"
#include "client/exchange/exchange_restore.h"
#include "client/exchange/exchange_settings.h"
#include "client/shell/busy_window.h"
#include "client/shell/client_backup_file.h"
#include "client/shell/client_context.h"
#include "client/shell/tfmyhint.h"
#include "common/replies.h"
#include "platform/archive/restore_bound.h"
#include "platform/ui/prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <optional>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kImportFolder = u"导入目录"_s;

// The archive chosen, starting in the folder of the last import; empty when cancelled.
QString ChooseArchive(const ExchangeSettings &settings)
{
    return ui::CurrentPrompter().openFileName({}, settings.value(kImportFolder).value_or(QString()), u"(*.bck)"_s);
}

// Unpacks `archiveName` into `folder` under the progress window; false once
// the engine has shown why not.
bool Unpack(ClientContext &context, const QString &archiveName, const QString &folder)
{
    Tfmyhint hint(u"数据导入"_s, kHintArchiving);
    hint.showNow();
    // The hint is declared before the backup that is built on it, so it is destroyed after it.
    ClientBackupFile backup(hint, context.login().AccountSetCode);
    return RestoreExchangeArchive(backup.engine(), archiveName, folder, archive::RestoreByteBound(folder));
}

QString Merge(ClientContext &context, const QString &method)
{
    // The progress window lives just as long as the call and is gone before the reply is shown.
    Tfmyhint hint(kHintVerifying, kHintVerifying);
    hint.showNow();
    return context.data().call(method);
}

// Unpacks and merges with `window` disabled: the message to show then, none
// after a failed unpack.
std::optional<QString> UnpackAndMerge(ClientContext &context, QWidget &window, const ImportKind &kind,
                                      const QString &archiveName, const QString &folder)
{
    // Ends with this function on every return and on an exception, so the window is usable again
    // before ImportArchive shows the message and sets the focus.
    const BusyWindow busy(window);
    if (!Unpack(context, archiveName, folder))
        return std::nullopt;
    const QString reply = Merge(context, kind.method);
    // Any reply other than kTrue is itself the message. Returning here keeps the archive, so the
    // import can be repeated with it.
    if (reply != reply::kTrue)
        return reply;
    EmptyExchangeFolder(folder);
    if (kind.deletesArchive)
        QFile::remove(archiveName);
    return kind.done;
}

} // namespace

const ImportKind &BranchArchiveImport()
{
    // Being static, the object lasts as long as the program, which lets ImportFrame keep a
    // reference to it.
    static const ImportKind kind{.window = u"TFgetfddata"_s,
                                 .caption = u"导入分店的数据"_s,
                                 .right = u"导入分店的数据"_s,
                                 .mkey = u"导入分店数据"_s,
                                 .method = u"drfddata"_s,
                                 .done = u"分店的数据已完全导入系统。"_s,
                                 .deletesArchive = true};
    return kind;
}

const ImportKind &HeadOfficeArchiveImport()
{
    // The right and the settings key read 导入公司数据 while the caption reads 导入总部的数据, so neither can
    // be derived from the caption.
    static const ImportKind kind{.window = u"TFdralldata"_s,
                                 .caption = u"导入总部的数据"_s,
                                 .right = u"导入公司数据"_s,
                                 .mkey = u"导入公司数据"_s,
                                 .method = u"dralldata"_s,
                                 .done = u"总部的数据已完全导入系统。"_s,
                                 .deletesArchive = false};
    return kind;
}

void ImportArchive(ClientContext &context, QWidget &window, const ImportKind &kind)
{
    if (!context.SharesServerFolder() || !context.HasRight(kind.right, true))
        return;
    ExchangeSettings settings(context.data(), kind.mkey);
    settings.read();
    const QString archiveName = ChooseArchive(settings);
    if (archiveName.isEmpty())
        return;
    // Stored before the lock and the unpacking, so the next dialog starts in this folder even when
    // this import fails.
    settings.stage(kImportFolder, QFileInfo(archiveName).absolutePath());
    settings.apply();

    ExchangeLock lock(context.dataFolder());
    // The lock object lives until the function returns and so covers the emptying, the unpacking
    // and the merge; moving it into a narrower scope would let another exchange use the folder in
    // between.
    if (!lock.take())
        return;
    const QString folder = ExchangeInFolder(context.dataFolder());
    // Files an earlier import left would be merged again.
    EmptyExchangeFolder(folder);
    const std::optional<QString> message = UnpackAndMerge(context, window, kind, archiveName, folder);
    if (!message)
        return;
    ui::ShowMessage(*message);
    window.setFocus();
}

} // namespace kalvo::client
