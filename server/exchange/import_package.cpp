/*
 * Loads the named table files into memory in the constructor and hands out references to their
 * rows. files_ is not changed afterwards, so a reference from rows() holds as long as the package
 * lives.
 */
#include "server/exchange/import_package.h"

#include "platform/db/table_file.h"
#include "server/exchange/exchange_folder.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvo::server {

ImportPackage::ImportPackage(const ExchangeFolder &folder, const QStringList &tables)
{
    for (const QString &table : tables) {
        const QString path = folder.file(table + u".db"_s);
        if (!QFileInfo::exists(path))
            continue;
        db::TableFile file = db::ReadTableFile(path);
        if (file.table != table)
            throw db::TableFileError(path, u"holds the table %1"_s.arg(file.table));
        files_.insert(table, std::move(file.rows));
    }
}

bool ImportPackage::hasAny(const QStringList &tables) const
{
    for (const QString &table : tables)
        if (has(table))
            return true;
    return false;
}

const db::RowSet &ImportPackage::rows(const QString &table) const
{
    // A shared empty set, static so that the returned reference outlives the call.
    static const db::RowSet kNone;
    const auto it = files_.constFind(table);
    return it == files_.constEnd() ? kNone : *it;
}

} // namespace kalvo::server
