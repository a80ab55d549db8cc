#include "platform/process/system_error_text.h"

#include <cerrno>

namespace kalvo::process {

QString SystemErrorText(int error)
{
    switch (error) {
    case 0: return {};
    case EACCES:
    case EPERM: return QStringLiteral("没有权限");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘空间不足");
    case EROFS: return QStringLiteral("文件系统是只读的");
    case ENOENT: return QStringLiteral("文件或文件夹不存在");
    case ENOTDIR: return QStringLiteral("路径中有一部分不是文件夹");
    case EISDIR: return QStringLiteral("这是一个文件夹");
    case EEXIST: return QStringLiteral("已有同名的文件");
    case ENAMETOOLONG: return QStringLiteral("名称太长");
    case EIO: return QStringLiteral("磁盘读写错误");
    }
    return QStringLiteral("系统错误 %1").arg(error);
}

} // namespace kalvo::process
