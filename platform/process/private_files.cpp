#include "platform/process/private_files.h"

#include <QFile>
#include <sys/stat.h>

namespace kalvo::process {

void KeepNewFilesPrivate()
{
    umask(077);
}

QString OwnerOnlyRefusal(const QString &path)
{
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (!(QFile::permissions(path) & kOthers))
        return {};
    return QStringLiteral("%1 可被其他用户读取，服务器不能使用它。请执行：chmod 600 %1").arg(path);
}

} // namespace kalvo::process
