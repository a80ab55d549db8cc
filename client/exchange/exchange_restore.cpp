#include "client/exchange/exchange_restore.h"

#include <QDir>
#include <QFileInfo>

namespace kalvo::client {
namespace {

const QStringList kExchangeTables{
    QStringLiteral("customer"), QStringLiteral("customerbl"), QStringLiteral("goods"),
    QStringLiteral("storegoods"), QStringLiteral("store"), QStringLiteral("employee"),
    QStringLiteral("subject"), QStringLiteral("userinfo"), QStringLiteral("userright"),
    QStringLiteral("maincheck"), QStringLiteral("detailcheck"), QStringLiteral("t_blob")};

// The engine's restore handler and bound replaced for one run.
class ExchangeRestoreScope
{
public:
    ExchangeRestoreScope(archive::TBackupFile &engine, const QString &folder, qint64 maxBytes)
        : engine_(engine), handler_(engine.OnRestoreFile), bound_(engine.MaxRestoreBytes())
    {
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

bool IsExchangeTableFile(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString suffix = file.suffix();
    return file.fileName() == fileName &&
           (suffix.compare(QLatin1String("db"), Qt::CaseInsensitive) == 0 ||
            suffix.compare(QLatin1String("mb"), Qt::CaseInsensitive) == 0) &&
           kExchangeTables.contains(file.completeBaseName(), Qt::CaseInsensitive);
}

bool RestoreExchangeArchive(archive::TBackupFile &engine, const QString &archiveName, const QString &folder,
                            qint64 maxBytes)
{
    const ExchangeRestoreScope scope(engine, folder, maxBytes);
    return engine.Restore(archiveName, folder);
}

} // namespace kalvo::client
