#pragma once
// The documents of a package with their lines. A reversed document never
// comes over, and one the set holds already (the same number, kind and date:
// the export's overlap or a repeated import) is skipped. The others are
// appended with new ids, unaudited unless they are orders, under the local
// partner of their partner's number.

#include <QList>
#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

class ImportPackage;

class DocumentImport
{
public:
    // Checks the package against the set before anything is written: a
    // different document under a number the set holds refuses the package, and
    // so (with `packageReply`) does a document whose partner the package does
    // not carry, or documents without the lines file.
    DocumentImport(db::Connection &db, const ImportPackage &package, const QString &packageReply);

    // Appends the documents; runs after the package's partners are in.
    void run();

private:
    db::Connection &db_;
    const ImportPackage &package_;
    QString packageReply_;
    QList<qsizetype> taken_; // the incoming documents to append
};

} // namespace kalvo::server
