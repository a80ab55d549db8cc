#pragma once
// A file or folder that may not be changed while the object lives, even by
// root (chattr +i): made() is false where the file system or the user cannot
// do that, and the test then skips.

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kalvo::test {

class Immutable
{
public:
    explicit Immutable(const QString &path) : path_(path) { made_ = setFlag(true); }
    ~Immutable()
    {
        if (made_)
            setFlag(false);
    }
    Immutable(const Immutable &) = delete;
    Immutable &operator=(const Immutable &) = delete;
    bool made() const { return made_; }

private:
    bool setFlag(bool on) const
    {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString path_;
    bool made_ = false;
};

} // namespace kalvo::test
