#pragma once
// A lock file in the data folder, such as "server.lock" (one server per
// folder). The kernel holds the lock (flock), so it ends with its process
// however that process ends, killed too: a lock file left behind never
// stops the next one, whatever became of the process id written in it.

#include <QString>
#include <chrono>

namespace kalvo::db {

class FolderLock
{
public:
    explicit FolderLock(const QString &path) : path_(path) {}
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Takes the lock, waiting up to `wait` while another process holds it,
    // and writes this process's id into the file; false when not taken.
    bool take(std::chrono::milliseconds wait = {});
    // The process id that the file names (the holder while it is locked), or 0.
    qint64 namedProcess() const;

private:
    QString path_;
    int fd_ = -1;
};

} // namespace kalvo::db
