// "archive": packs, lists and unpacks ".bck" archives.

#include "cli/command.h"
#include "common/wire_number.h"
#include "platform/archive/archive_format.h"
#include "platform/archive/archive_listing.h"
#include "platform/archive/backup_file.h"
#include "platform/archive/file_selection.h"
#include "platform/archive/restore_bound.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvo::cli {
namespace {

const QString kSynopsis =
    u"pack [--level 1|0|-1|9] ARCHIVE ITEM … | list ARCHIVE | unpack [--max-bytes N] ARCHIVE DIR"_s;

std::optional<archive::TCompressionLevel> LevelOf(const QString &text)
{
    if (text == u"1")
        return archive::TCompressionLevel::clFastest;
    if (text == u"0")
        return archive::TCompressionLevel::clNone;
    if (text == u"-1")
        return archive::TCompressionLevel::clDefault;
    if (text == u"9")
        return archive::TCompressionLevel::clMax;
    return std::nullopt;
}

// Says on standard error what failed where; nothing when nothing did.
void Report(const archive::ArchiveFailure &failure, Io &io)
{
    const QString text = archive::ArchiveFailureText(failure);
    if (!text.isEmpty())
        io.err << "kalvo-cli: " << text << Qt::endl;
}

// An archive component whose failures the command reports itself, after the run.
struct Component {
    Component()
    {
        backup.OnError = [](int, const QString &) {};
    }
    archive::TBackupFile backup;
};

// Why the items cannot be packed as they stand: an item that selects no file,
// or a database that a running server has open (its write-ahead log holds
// what the file does not, so a copy of the file alone would lose it).
QString PackRefusal(const QStringList &items, const QString &archiveName)
{
    for (const QString &item : items)
        if (archive::SelectFiles({item}, archiveName).isEmpty())
            return u"没有与 %1 相符的文件。"_s.arg(item);
    for (const QString &path : archive::SelectFiles(items, archiveName)) {
        const QString database = path.endsWith(u"-wal") ? path.chopped(4) : path;
        if (QFileInfo(database + u"-wal"_s).size() > 0)
            return u"%1 正由运行中的服务器打开（它的预写日志不是空的），单独打包这个文件会丢失数据；"
                   "请通过服务器备份帐套：kalvo-cli backup 备份文件"_s.arg(database);
    }
    return {};
}

int Pack(QStringList args, Io &io)
{
    Component component;
    if (args.size() >= 2 && args.first() == u"--level") {
        const auto level = LevelOf(args[1]);
        if (!level)
            return WrongCommandLine(io, u"压缩级别 %1 不对。"_s.arg(args[1]), u"archive"_s);
        component.backup.SetCompressionLevel(*level);
        args = args.mid(2);
    }
    if (args.size() < 2)
        return WrongCommandLine(io, u"要有备份文件名和至少一个要打包的文件。"_s, u"archive"_s);
    if (const QString refusal = PackRefusal(args.mid(1), args.first()); !refusal.isEmpty()) {
        io.err << "kalvo-cli: " << refusal << Qt::endl;
        return kExitFailed;
    }
    if (component.backup.Backup(args.mid(1), args.first()))
        return kExitOk;
    Report(component.backup.LastFailure(), io);
    return kExitFailed;
}

int List(const QStringList &args, Io &io)
{
    if (args.size() != 1)
        return WrongCommandLine(io, u"list 要有一个备份文件名。"_s, u"archive"_s);
    for (const archive::ArchivedFile &file : archive::ListArchive(args.first()))
        io.out << file.storedName << '\t' << file.size << '\n';
    io.out.flush();
    return kExitOk;
}

// The folder whose file system takes what is unpacked into `dir`: `dir`, or
// the nearest folder above it that exists.
QString ExistingFolderOf(const QString &dir)
{
    QString folder = QDir(dir).absolutePath();
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

// An archive may come from anywhere: what it unpacks to is bounded, by
// default as the exchange windows bound it.
int Unpack(QStringList args, Io &io)
{
    std::optional<qint64> maxBytes;
    if (args.size() >= 2 && args.first() == u"--max-bytes") {
        maxBytes = ParseWireInteger(args[1]);
        if (!maxBytes || *maxBytes <= 0)
            return WrongCommandLine(io, u"--max-bytes 要是正整数，%1 不是。"_s.arg(args[1]), u"archive"_s);
        args = args.mid(2);
    }
    if (args.size() != 2 || args[1].isEmpty())
        return WrongCommandLine(io, u"unpack 要有备份文件名和文件夹。"_s, u"archive"_s);
    const QString archiveName = args[0];
    if (!QFileInfo::exists(archiveName)) {
        io.err << "kalvo-cli: " << u"备份文件 %1 不存在。"_s.arg(archiveName) << Qt::endl;
        return kExitFailed;
    }
    Component component;
    archive::TBackupFile &backup = component.backup;
    const qint64 bound = maxBytes.value_or(archive::RestoreByteBound(ExistingFolderOf(args[1])));
    backup.SetMaxRestoreBytes(bound);
    // Further volumes are read from beside the first, never asked for.
    backup.OnNeedDisk = [&](quint16 disk, bool &continueRun) {
        const QString volume = archive::VolumeFileName(archiveName, disk);
        continueRun = QFileInfo::exists(volume);
        if (!continueRun)
            io.err << "kalvo-cli: " << u"缺少分卷 %1。"_s.arg(volume) << Qt::endl;
    };
    if (backup.Restore(archiveName, args[1]))
        return kExitOk;
    if (backup.RestoreBoundReached())
        io.err << "kalvo-cli: "
               << u"备份文件 %1 解开后超过 %2 字节的上限（--max-bytes N），正在解开的文件没有保留。"_s.arg(archiveName)
                      .arg(bound)
               << Qt::endl;
    else
        Report(backup.LastFailure(), io);
    return kExitFailed;
}

int RunArchive(const GlobalOptions &, const QStringList &args, Io &io)
{
    const QString action = args.value(0);
    try {
        if (action == u"pack")
            return Pack(args.mid(1), io);
        if (action == u"list")
            return List(args.mid(1), io);
        if (action == u"unpack")
            return Unpack(args.mid(1), io);
    } catch (const archive::ArchiveError &error) {
        Report(error.failure(), io);
        return kExitFailed;
    }
    return WrongCommandLine(io, u"archive 后面要有 pack、list 或 unpack。"_s, u"archive"_s);
}

} // namespace

QList<Command> ArchiveCommands()
{
    return {{u"archive"_s, kSynopsis,
             u"把文件（路径、通配符，\"通配符 /s\" 连子文件夹）打包成 .bck 备份文件，列出备份文件的内容，"
             "或把它解开到文件夹，最多写 N 字节（默认为 2 GiB 和该文件夹所在磁盘的剩余空间减 64 MiB 中较小的）"_s,
             RunArchive}};
}

} // namespace kalvo::cli
