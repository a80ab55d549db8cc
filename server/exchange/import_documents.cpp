/*
 * Copies a package's documents and their lines into the set in two stages. The constructor decides
 * which incoming documents to take and keeps their row indexes in taken_; run() works from those
 * indexes, so the package must outlive the object and stay unchanged between the two. References
 * are translated on the way: a customerid goes from incoming id to partner number to local id, and
 * a line's checkid becomes the new id of its document.
 */
#include "server/exchange/import_documents.h"

#include "platform/db/connection.h"
#include "platform/db/record_inserter.h"
#include "server/exchange/import_package.h"
#include "server/exchange/import_rows.h"
#include "server/exchange/package_tables.h"
#include "server/transaction/refusal.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

QString NumberCollision(const QString &number)
{
    return u"单据编号%1与本地的另一张单据重复，请先修改单据编号的前缀。"_s.arg(number);
}

// What tells two documents of one number apart.
struct DocumentKind {
    QString djtype;
    QString rq;
    bool operator==(const DocumentKind &) const = default;
};

DocumentKind KindOf(const db::Row &row)
{
    return {IncomingText(row, u"djtype"), IncomingText(row, u"rq")};
}

// The package's partners: incoming id → number.
QHash<qint64, QString> IncomingPartners(const db::RowSet &partners)
{
    QHash<qint64, QString> numbers;
    for (const db::Row &row : partners)
        numbers.insert(row.integer(u"id"), IncomingText(row, u"number"));
    return numbers;
}

} // namespace

DocumentImport::DocumentImport(db::Connection &db, const ImportPackage &package, const QString &packageReply)
    : db_(db), package_(package), packageReply_(packageReply)
{
    // One number can stand on several local documents, so the map keeps a list of kinds for each.
    QHash<QString, QList<DocumentKind>> numbers;
    for (const db::Row &row : db.query(u"SELECT number, djtype, rq FROM maincheck"_s))
        numbers[MatchKey(row.text(0))].append({row.text(1), row.text(2)});
    const QHash<qint64, QString> partners = IncomingPartners(package.rows(kPackagePartners));

    for (const db::Row &row : package.rows(kPackageDocuments)) {
        // Skipped before the number is looked at, so a reversed document neither collides nor
        // needs its partner in the package.
        if (IncomingText(row, u"ifrollback") == u"true"_s)
            continue;
        // operator[] creates an empty list for an unknown number, which then reads as a free
        // number below.
        QList<DocumentKind> &held = numbers[MatchKey(IncomingText(row, u"number"))];
        if (held.contains(KindOf(row)))
            continue;
        if (!held.isEmpty())
            Refuse(NumberCollision(IncomingText(row, u"number")));
        // A customerid of 0, or no such column, means a document without a partner, and it passes.
        const qint64 partner = row.has(u"customerid") ? row.integer(u"customerid") : 0;
        if (partner != 0 && !partners.contains(partner))
            Refuse(packageReply_);
        // The accepted document counts as held from here on: its copy later in the package is
        // skipped, and another kind or date under that number refuses the package.
        held.append(KindOf(row));
        taken_.append(row.index());
    }
    if (!taken_.isEmpty() && !package.has(kPackageLines))
        Refuse(packageReply_);
}

void DocumentImport::run()
{
    if (taken_.isEmpty())
        return;
    QHash<QString, qint64> localPartners;
    // Inserting overwrites, so descending ids leave the lowest id where two partners share a
    // number.
    for (const db::Row &row : db_.query(u"SELECT id, number FROM customer ORDER BY id DESC"_s))
        localPartners.insert(MatchKey(row.text(1)), row.integer(0));
    const QHash<qint64, QString> partners = IncomingPartners(package_.rows(kPackagePartners));

    const db::RowSet &documents = package_.rows(kPackageDocuments);
    const db::RowSet &lines = package_.rows(kPackageLines);
    const qsizetype documentId = documents.columnIndex(u"id");
    const qsizetype lineDocument = lines.columnIndex(u"checkid");
    QHash<qint64, QList<qsizetype>> linesOf;
    for (const db::Row &line : lines)
        linesOf[line.integer(lineDocument)].append(line.index());
    // Lines of skipped documents are not counted, so the block of line ids matches the inserts
    // below: two taken documents with 3 and 2 lines need 5.
    qint64 lineCount = 0;
    for (qsizetype index : taken_)
        lineCount += linesOf.value(documents[index].integer(documentId)).size();

    const ColumnCopy header(db_, kPackageDocuments, documents, {u"id"_s});
    const ColumnCopy line(db_, kPackageLines, lines, {u"id"_s});
    db::RecordInserter insertDocument(db_, header.layout());
    db::RecordInserter insertLine(db_, line.layout());
    IdBlock documentIds(db_, kPackageDocuments, taken_.size());
    IdBlock lineIds(db_, kPackageLines, lineCount);
    const qsizetype lineId = line.layout()->index(u"id");
    const qsizetype lineCheckId = line.layout()->index(u"checkid");
    for (qsizetype index : taken_) {
        const db::Row incoming = documents[index];
        db::Record document = header.newRecord(incoming);
        document.set(u"id", documentIds.next());
        if (!document.text(u"djtype").contains(u"订单"_s))
            document.set(u"ifcheck", u"false"_s);
        if (!document.isEmptyReference(u"customerid")) {
            const auto local = localPartners.constFind(MatchKey(partners.value(document.integer(u"customerid"))));
            if (local == localPartners.constEnd())
                Refuse(packageReply_);
            document.set(u"customerid", *local);
        }
        insertDocument.insert(document);
        for (qsizetype lineIndex : linesOf.value(incoming.integer(documentId))) {
            db::Record stored = line.newRecord(lines[lineIndex]);
            stored.setAt(lineId, lineIds.next());
            stored.setAt(lineCheckId, document.id());
            insertLine.insert(stored);
        }
    }
}

} // namespace kalvo::server
