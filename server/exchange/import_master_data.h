#pragma once
// What a branch takes over from its head office with the head office's ids:
// goods with their stock rows, stores, staff and subjects with their trees,
// and the operators with their rights.

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

class ImportPackage;

// Whether the package replaces the operators (it carries both of their files).
bool CarriesOperators(const ImportPackage &package);

class MasterDataImport
{
public:
    // Checks the package against the set before anything is written, and
    // refuses it when a row would take the id of another local thing, when
    // the stock rows do not join the local ones, or when the operators would
    // be left without the super user.
    MasterDataImport(db::Connection &db, const ImportPackage &package);

    void run();

private:
    void checkForeignIds(const QString &table, const QString &noun);
    void mergeById(const QString &table, const QString &tree);
    void importSubjects();
    void importStock();
    void replaceTree(const QString &tree);
    void replaceOperators();

    db::Connection &db_;
    const ImportPackage &package_;
    qint64 largestStockId_ = 0;
};

} // namespace kalvo::server
