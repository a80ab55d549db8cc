/*
 * Narrows an archive engine to the exchange tables for the length of one restore.
 * RestoreExchangeArchive puts a scope object around the engine's Restore; the handler it installs
 * asks IsExchangeTableFile about each file offered and redirects the target path.
 */
#include "client/exchange/exchange_restore.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QStringList kExchangeTables{u"customer"_s,  u"customerbl"_s, u"goods"_s,       u"storegoods"_s,
                                  u"store"_s,     u"employee"_s,   u"subject"_s,     u"userinfo"_s,
                                  u"userright"_s, u"maincheck"_s,  u"detailcheck"_s, u"t_blob"_s};

// The engine's restore handler and bound replaced for one run.
class ExchangeRestoreScope
{
public:
    // The initialisers save the engine's handler and bound before the body replaces them.
    ExchangeRestoreScope(archive::TBackupFile &engine, const QString &folder, qint64 maxBytes)
        : engine_(engine), handler_(engine.OnRestoreFile), bound_(engine.MaxRestoreBytes())
    {
        // The stored path is cut to its last part before the test, so "x/y/GOODS.DB" is accepted
        // and lands as GOODS.DB directly in the folder.
        engine_.OnRestoreFile = [folder = QDir(folder)](QString &fileName, qint32, bool &doRestore) {
            const QString name = QFileInfo(fileName).fileName();
            doRestore = IsExchangeTableFile(name);
            fileName = folder.absoluteFilePath(name);
        };
        engine_.SetMaxRestoreBytes(maxBytes);
    }
    ~ExchangeRestoreScope()
    {
        engine_.OnRestoreFile = handler_;
        engine_.SetMaxRestoreBytes(bound_);
    }
    ExchangeRestoreScope(const ExchangeRestoreScope &) = delete;
    ExchangeRestoreScope &operator=(const ExchangeRestoreScope &) = delete;

private:
    archive::TBackupFile &engine_;
    archive::TRestoreFileEvent handler_;
    qint64 bound_;
};

} // namespace

// "customer.db" passes. "sub/customer.db" fails because it carries a folder, and "customer.old.db"
// because its base name is "customer.old".
bool IsExchangeTableFile(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString suffix = file.suffix();
    return file.fileName() == fileName &&
           (suffix.compare(u"db", Qt::CaseInsensitive) == 0 || suffix.compare(u"mb", Qt::CaseInsensitive) == 0) &&
           kExchangeTables.contains(file.completeBaseName(), Qt::CaseInsensitive);
}

bool RestoreExchangeArchive(archive::TBackupFile &engine, const QString &archiveName, const QString &folder,
                            qint64 maxBytes)
{
    // Destroyed on return or on an exception, which puts the engine back either way.
    const ExchangeRestoreScope scope(engine, folder, maxBytes);
    return engine.Restore(archiveName, folder);
}

} // namespace kalvo::client
