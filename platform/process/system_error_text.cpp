/*
 * Turns errno values into short phrases without a full stop, so that callers can set them inside
 * sentences of their own; a value without a phrase is shown by its number.
 */
#include "platform/process/system_error_text.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace kalvo::process {

QString SystemErrorText(int error)
{
    switch (error) {
    case 0: return {};
    case EACCES:
    case EPERM: return u"没有权限"_s;
    // A used-up quota reads like a full disk.
    case ENOSPC:
    case EDQUOT: return u"磁盘空间不足"_s;
    case EROFS: return u"文件系统是只读的"_s;
    case ENOENT: return u"文件或文件夹不存在"_s;
    case ENOTDIR: return u"路径中有一部分不是文件夹"_s;
    case EISDIR: return u"这是一个文件夹"_s;
    case EEXIST: return u"已有同名的文件"_s;
    case ENAMETOOLONG: return u"名称太长"_s;
    case EIO: return u"磁盘读写错误"_s;
    }
    return u"系统错误 %1"_s.arg(error);
}

} // namespace kalvo::process
