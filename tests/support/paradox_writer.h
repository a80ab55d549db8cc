#pragma once
// Paradox tables for tests, written by pxlib's own writer as the older
// installation left them: texts as GB2312 bytes, memo and blob values longer
// than their field in the ".mb" file beside the table.

#include <QList>
#include <QString>
#include <QVariant>

namespace kalvo::test {

struct ParadoxField {
    QString name;
    char type = 0;  // pxlib's pxf… field type
    int length = 0; // 0: the type's own length (alpha 40, memo 20)
};

// Writes `path` (and its ".mb" file when a field is a memo or blob). A row
// value per field: NULL leaves the field empty; texts for alpha and memo
// fields, QDate for dates, QTime for times, QDateTime for timestamps,
// QByteArray for blobs, numbers and bools for the rest.
void WriteParadoxTable(const QString &path, const QList<ParadoxField> &fields, const QList<QVariantList> &rows);

// Shorthands for the fields of test tables.
ParadoxField Alpha(const QString &name, int length = 40);
ParadoxField Memo(const QString &name);
ParadoxField Long(const QString &name);
ParadoxField Double(const QString &name);

} // namespace kalvo::test
