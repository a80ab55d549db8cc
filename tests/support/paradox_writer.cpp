/*
 * Writes a Paradox table through pxlib, one record buffer per row. WriteParadoxTable first settles
 * the byte width of the fields, because the widths give both the record size and the offset where
 * PutValue stores a value. The table file is created before the memo file, and both before the
 * first row. Failures of the checked pxlib calls, and texts that GB2312 cannot hold, surface as
 * exceptions.
 */
#include "tests/support/paradox_writer.h"

#include "platform/text/gb2312.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <memory>
#include <stdexcept>
#include <string>
extern "C" { // pxlib's header declares C functions without saying so
#include <paradox.h>

using namespace Qt::StringLiterals;
}

namespace kalvo::test {
namespace {

// 1 January of year 1 has the serial day number 1721426 and is day 1 in Paradox, hence 1721425.
constexpr long kSerialDayOfDayZero = 1721425;

// Widths in bytes for a field declared with length 0. The default of 4 fits what PutValue stores
// as a long: dates, times, long and autoincrement numbers.
int DefaultLength(char type)
{
    switch (type) {
    case pxfAlpha: return 40;
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
    case pxfBLOb: return 20;
    case pxfLogical: return 1;
    case pxfShort: return 2;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp: return 8;
    default: return 4;
    }
}

bool IsBlob(char type)
{
    return type == pxfMemoBLOb || type == pxfFmtMemoBLOb || type == pxfBLOb;
}

QByteArray Gb2312(const QVariant &value)
{
    const std::optional<QByteArray> bytes = text::EncodeGb2312(value.toString());
    if (!bytes)
        throw std::invalid_argument("a test text without GB2312 codes");
    return *bytes;
}

long Days(QDate date)
{
    return PX_GregorianToSdn(date.year(), date.month(), date.day()) - kSerialDayOfDayZero;
}

void PutValue(pxdoc_t *doc, char *data, const ParadoxField &field, int length, const QVariant &value)
{
    switch (field.type) {
    case pxfAlpha: PX_put_data_alpha(doc, data, length, Gb2312(value).data()); break;
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
    case pxfBLOb: {
        // Only the plain blob takes its bytes as given; memos hold text and are encoded first.
        QByteArray bytes = field.type == pxfBLOb ? value.toByteArray() : Gb2312(value);
        if (PX_put_data_blob(doc, data, length, bytes.data(), int(bytes.size())) < 0)
            throw std::runtime_error("pxlib cannot write a blob");
        break;
    }
    case pxfShort: PX_put_data_short(doc, data, length, short(value.toInt())); break;
    case pxfLogical: PX_put_data_byte(doc, data, length, value.toBool() ? 1 : 0); break;
    case pxfDate: PX_put_data_long(doc, data, length, int(Days(value.toDate()))); break;
    case pxfTime: PX_put_data_long(doc, data, length, value.toTime().msecsSinceStartOfDay()); break;
    case pxfTimestamp: {
        const QDateTime at = value.toDateTime();
        // Milliseconds, but in whole seconds: the integer division drops the fraction, so
        // 12:00:00.750 adds 43200 s, stored as 43200000.0.
        PX_put_data_double(doc, data, length,
                           (double(Days(at.date())) * 86400 + at.time().msecsSinceStartOfDay() / 1000) * 1000.0);
        break;
    }
    case pxfNumber:
    case pxfCurrency: PX_put_data_double(doc, data, length, value.toDouble()); break;
    default: // long, autoincrement
        PX_put_data_long(doc, data, length, value.toInt());
        break;
    }
}

} // namespace

void WriteParadoxTable(const QString &path, const QList<ParadoxField> &fields, const QList<QVariantList> &rows)
{
    std::unique_ptr<pxdoc_t, decltype(&PX_delete)> doc(PX_new(), &PX_delete);
    // The array and the name copies come from the document's own allocator, and nothing here frees
    // them.
    auto *columns = static_cast<pxfield_t *>(doc->malloc(doc.get(), fields.size() * sizeof(pxfield_t), "fields"));
    QList<int> lengths;
    int recordSize = 0;
    bool hasBlob = false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const int length = fields[i].length ? fields[i].length : DefaultLength(fields[i].type);
        columns[i] = {PX_strdup(doc.get(), fields[i].name.toLatin1().constData()), fields[i].type, length, 0};
        lengths << length;
        recordSize += length;
        hasBlob = hasBlob || IsBlob(fields[i].type);
    }
    const QByteArray file = QFile::encodeName(path);
    if (PX_create_file(doc.get(), columns, int(fields.size()), file.constData(), pxfFileTypNonIndexDB) < 0)
        throw std::runtime_error("pxlib cannot create the table");
    if (hasBlob) {
        const QFileInfo info(path);
        // Only the last suffix is replaced: "a.b.db" gets "a.b.mb".
        const QByteArray memo = QFile::encodeName(info.dir().filePath(info.completeBaseName() + u".mb"_s));
        if (PX_set_blob_file(doc.get(), memo.constData()) < 0)
            throw std::runtime_error("pxlib cannot create the memo file");
    }
    for (const QVariantList &row : rows) {
        // Zero-filled, so a null value, or a row shorter than the field list, leaves its field as
        // zero bytes.
        std::string record(size_t(recordSize), '\0');
        // The offset advances by lengths[i] before i moves on: widths 4, 40 and 8 give offsets 0,
        // 4 and 44.
        for (qsizetype i = 0, offset = 0; i < fields.size(); offset += lengths[i], ++i)
            if (!row.value(i).isNull())
                PutValue(doc.get(), record.data() + offset, fields[i], lengths[i], row.value(i));
        if (PX_put_record(doc.get(), record.data()) < 0)
            throw std::runtime_error("pxlib cannot write a record");
    }
    PX_close(doc.get());
}

// The length counts GB2312 bytes, so 40 holds 20 Chinese characters.
ParadoxField Alpha(const QString &name, int length)
{
    return {name, pxfAlpha, length};
}
ParadoxField Memo(const QString &name)
{
    return {name, pxfMemoBLOb, 0};
}
ParadoxField Long(const QString &name)
{
    return {name, pxfLong, 0};
}
ParadoxField Double(const QString &name)
{
    return {name, pxfNumber, 0};
}

} // namespace kalvo::test
