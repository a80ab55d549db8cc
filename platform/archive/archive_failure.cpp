/*
 * Turns an ArchiveFailure into one Chinese sentence for the user. The kind of failure picks the
 * sentence and the path fills it; where the system's reason helps, Because adds it before the full
 * stop.
 */
#include "platform/archive/archive_failure.h"

#include "platform/process/file_access.h"
#include "platform/process/system_error_text.h"

using namespace Qt::StringLiterals;

namespace kalvo::archive {
namespace {

using What = ArchiveFailure::What;

// "：" and the system's reason, when there is one, with what refused a permission.
QString Because(const ArchiveFailure &failure)
{
    const QString reason = process::SystemErrorText(failure.systemError);
    // Without a reason nothing is added, not even the colon, so the sentence still reads whole.
    if (reason.isEmpty())
        return {};
    return u"："_s + reason + process::PermissionDetail(failure.path, failure.systemError);
}

} // namespace

// Path and reason go into a single arg call, which fills both places in one pass, so a "%2" inside
// a path stays as it is.
QString ArchiveFailureText(const ArchiveFailure &failure)
{
    const QString &path = failure.path;
    switch (failure.what) {
    case What::None: return {};
    case What::ArchiveUnreadable:
        // Without a system error the content is at fault, not the access.
        if (failure.systemError != 0)
            return u"无法读取备份文件 %1%2。"_s.arg(path, Because(failure));
        return u"%1 不是备份文件，或者它的开头已损坏。"_s.arg(path);
    case What::ArchiveDamaged: return u"备份文件 %1 已损坏，无法读完。"_s.arg(path);
    case What::ArchiveUnwritable: return u"无法写入备份文件 %1%2。"_s.arg(path, Because(failure));
    case What::FolderUnwritable: return u"无法写入文件夹 %1%2。"_s.arg(path, Because(failure));
    case What::SourceUnreadable: return u"无法读取文件 %1%2。"_s.arg(path, Because(failure));
    case What::NameNotStorable:
        return u"文件名 %1 不能存入备份文件：只能使用 GB2312 中的字符，且不超过 4096 字节。"_s.arg(path);
    case What::NameTwice: return u"有两个文件都名为 %1，备份文件中的文件名不能重复。"_s.arg(path);
    case What::FolderNotMade: return u"无法建立文件夹 %1%2。"_s.arg(path, Because(failure));
    case What::FileNotCreated: return u"无法在文件夹 %1 中建立文件%2。"_s.arg(path, Because(failure));
    case What::FileNotWritten: return u"无法写入文件 %1%2。"_s.arg(path, Because(failure));
    case What::UnsafeName: return u"备份文件中的文件名 %1 会写到目标文件夹之外，不能恢复。"_s.arg(path);
    case What::Compression: return u"压缩或解压 %1 时出错。"_s.arg(path);
    case What::RestoreBound: return u"备份文件 %1 解开后超过允许的大小，正在解开的文件没有保留。"_s.arg(path);
    }
    // Reached only by a value outside the cases above.
    return {};
}

} // namespace kalvo::archive
