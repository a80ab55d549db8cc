/*
 * Gives a caller an exchange folder together with its process-wide lock: the constructor finds the
 * mutex for the path, waits for it, then creates the folder.
 */
#include "server/exchange/exchange_folder.h"

#include "platform/db/data_folder.h"
#include "server/session/tglasses.h"
#include "server/settings/server_settings.h"

#include <QDir>
#include <QHash>

namespace kalvo::server {

namespace {

std::mutex &LockOf(const QString &path)
{
    static std::mutex guard;
    static QHash<QString, std::mutex *> locks;
    const std::lock_guard<std::mutex> hold(guard);
    // A path seen first gets a null entry, filled below while guard is still held.
    std::mutex *&lock = locks[path];
    if (!lock)
        lock = new std::mutex; // lives as long as the server
    return *lock;
}

} // namespace

// The mutex is not recursive: a thread already holding this folder must not open it again.
ExchangeFolder::ExchangeFolder(QString path) : path_(std::move(path)), lock_(LockOf(path_))
{
    QDir().mkpath(path_);
}

ExchangeFolder ExchangeFolder::Out(Tglasses &session)
{
    return ExchangeFolder(db::OutTempFolder(session.settings().dataFolder()));
}

ExchangeFolder ExchangeFolder::In(Tglasses &session)
{
    return ExchangeFolder(db::InTempFolder(session.settings().dataFolder()));
}

QString ExchangeFolder::file(const QString &name) const
{
    return QDir(path_).filePath(name);
}

} // namespace kalvo::server
