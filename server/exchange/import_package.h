#pragma once
// The table files of a package in the in folder, read whole before the import
// writes anything. A missing file is a section without rows to import; a file
// that is damaged, not ours or of another table throws db::TableFileError.

#include "platform/db/row_set.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace kalvo::server {

class ExchangeFolder;

class ImportPackage
{
public:
    // Reads the files of `tables` ("customer" from "customer.db").
    ImportPackage(const ExchangeFolder &folder, const QStringList &tables);

    bool has(const QString &table) const { return files_.contains(table); }
    bool hasAny(const QStringList &tables) const;
    // The rows of the table's file; no rows when the file is missing.
    const db::RowSet &rows(const QString &table) const;

private:
    QHash<QString, db::RowSet> files_;
};

} // namespace kalvo::server
