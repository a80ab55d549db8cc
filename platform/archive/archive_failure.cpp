#include "platform/archive/archive_failure.h"

#include "platform/process/system_error_text.h"

namespace kalvo::archive {
namespace {

using What = ArchiveFailure::What;

// "：" and the system's reason, when there is one.
QString Because(const ArchiveFailure &failure)
{
    const QString reason = process::SystemErrorText(failure.systemError);
    return reason.isEmpty() ? QString() : QStringLiteral("：") + reason;
}

} // namespace

QString ArchiveFailureText(const ArchiveFailure &failure)
{
    const QString &path = failure.path;
    switch (failure.what) {
    case What::None: return {};
    case What::ArchiveUnreadable:
        if (failure.systemError != 0)
            return QStringLiteral("无法读取备份文件 %1%2。").arg(path, Because(failure));
        return QStringLiteral("%1 不是备份文件，或者它的开头已损坏。").arg(path);
    case What::ArchiveDamaged: return QStringLiteral("备份文件 %1 已损坏，无法读完。").arg(path);
    case What::ArchiveUnwritable: return QStringLiteral("无法写入备份文件 %1%2。").arg(path, Because(failure));
    case What::SourceUnreadable: return QStringLiteral("无法读取文件 %1%2。").arg(path, Because(failure));
    case What::NameNotStorable:
        return QStringLiteral("文件名 %1 不能存入备份文件：只能使用 GB2312 中的字符，且不超过 4096 字节。").arg(path);
    case What::NameTwice: return QStringLiteral("有两个文件都名为 %1，备份文件中的文件名不能重复。").arg(path);
    case What::FolderNotMade: return QStringLiteral("无法建立文件夹 %1%2。").arg(path, Because(failure));
    case What::FileNotCreated: return QStringLiteral("无法在文件夹 %1 中建立文件%2。").arg(path, Because(failure));
    case What::FileNotWritten: return QStringLiteral("无法写入文件 %1%2。").arg(path, Because(failure));
    case What::UnsafeName: return QStringLiteral("备份文件中的文件名 %1 会写到目标文件夹之外，不能恢复。").arg(path);
    case What::Compression: return QStringLiteral("压缩或解压 %1 时出错。").arg(path);
    }
    return {};
}

} // namespace kalvo::archive
