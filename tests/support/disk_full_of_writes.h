#pragma once
// A full disk for SQLite, at its lowest layer: the engine meets it as it
// meets the system's.

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <map>
#include <sqlite3.h>

namespace kalvo::test {

// While it lives, SQLite's every write to a file whose name holds `fileName`
// (the database, its -wal and -journal) fails as on a full disk: the engine
// gets SQLITE_FULL from the file layer, as it does from the system.
class DiskFullOfWrites
{
public:
    explicit DiskFullOfWrites(const QString &fileName)
    {
        fileName_ = fileName.toUtf8();
        real_ = sqlite3_vfs_find(nullptr);
        shim_ = *real_;
        shim_.zName = "kalvo-full-disk";
        shim_.xOpen = &DiskFullOfWrites::Open;
        sqlite3_vfs_register(&shim_, 1);
    }
    ~DiskFullOfWrites() { sqlite3_vfs_unregister(&shim_); }

private:
    static int Open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
    {
        const int opened = real_->xOpen(real_, name, file, flags, outFlags);
        if (opened == SQLITE_OK && file->pMethods && name && QByteArray(name).contains(fileName_)) {
            file->pMethods = FullDiskMethods(file->pMethods);
        }
        return opened;
    }
    // The file methods of `methods` (the database's and its -wal's differ) whose writes fail.
    static const sqlite3_io_methods *FullDiskMethods(const sqlite3_io_methods *methods)
    {
        static QMutex lock;
        static std::map<const sqlite3_io_methods *, sqlite3_io_methods> full; // kept: closed files use them
        const QMutexLocker locker(&lock);
        auto [it, made] = full.try_emplace(methods, *methods);
        it->second.xWrite = [](sqlite3_file *, const void *, int, sqlite3_int64) { return SQLITE_FULL; };
        return &it->second;
    }
    static inline QByteArray fileName_;
    static inline sqlite3_vfs *real_ = nullptr;
    static inline sqlite3_vfs shim_{};
};

} // namespace kalvo::test
