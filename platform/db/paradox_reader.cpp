#include "platform/db/paradox_reader.h"

#include "platform/text/gb2312.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
extern "C" { // pxlib's header declares C functions without saying so
#include <paradox.h>

// pxlib's own stream and memo-file functions, exported but not in its header.
pxstream_t *px_stream_new_file(pxdoc_t *pxdoc, int mode, int close, FILE *fp);
mbhead_t *get_mb_head(pxblob_t *pxblob, pxstream_t *pxs);
size_t px_mb_read(pxblob_t *p, pxstream_t *stream, size_t len, void *buffer);
int px_mb_seek(pxblob_t *p, pxstream_t *stream, long offset, int whence);
long px_mb_tell(pxblob_t *p, pxstream_t *stream);
}

namespace kalvo::db {

using namespace Qt::StringLiterals;

ParadoxError::ParadoxError(const QString &table, const QString &reason)
    : std::runtime_error((table + u": "_s + reason).toStdString()), table_(table), reason_(reason)
{}

namespace {

// Paradox counts days from 1 January of year 1; pxlib converts serial day numbers.
constexpr long kSerialDayOfDayZero = 1721425;
// The fixed start of a table's header: record size, header size (2 bytes
// each), file type and block size (1 byte each), record count (4 bytes).
constexpr qint64 kHeaderStart = 10;
// A memo or blob field ends in a 10-byte pointer into the memo file.
constexpr int kBlobPointer = 10;

void KeepMessage(pxdoc_t *, int, const char *message, void *lastMessage)
{
    *static_cast<std::string *>(lastMessage) = message ? message : "";
}

// The memo file beside `table`: the same base name with ".mb" in any letter case.
QString MemoFileOf(const QFileInfo &table)
{
    const QStringList found = table.dir().entryList({table.completeBaseName() + u".mb"_s}, QDir::Files);
    return found.isEmpty() ? QString() : table.dir().filePath(found.first());
}

// Length a field of `type` must have; 0 for the types of any length, -1 for a type not read here.
int FieldLength(char type)
{
    switch (type) {
    case pxfAlpha:
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
    case pxfBLOb: return 0;
    case pxfLogical: return 1;
    case pxfShort: return 2;
    case pxfDate:
    case pxfLong:
    case pxfAutoInc:
    case pxfTime: return 4;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp: return 8;
    default: return -1;
    }
}

ColumnType ColumnTypeOfField(char type)
{
    switch (type) {
    case pxfShort:
    case pxfLong:
    case pxfAutoInc: return ColumnType::Integer;
    case pxfNumber:
    case pxfCurrency: return ColumnType::Float;
    case pxfDate: return ColumnType::Date;
    case pxfBLOb: return ColumnType::Blob;
    default: return ColumnType::Text;
    }
}

bool IsAllZero(const char *data, int length)
{
    return std::all_of(data, data + length, [](char byte) { return byte == 0; });
}

QString DateText(long days)
{
    int year = 0, month = 0, day = 0;
    PX_SdnToGregorian(days + kSerialDayOfDayZero, &year, &month, &day);
    return QString::asprintf("%04d-%02d-%02d", year, month, day);
}

QString TimeText(qint64 seconds)
{
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// One table file opened by pxlib; every failure becomes a ParadoxError naming the table.
class ParadoxTable
{
public:
    ParadoxTable(const QString &path, qint64 sizeLimit)
        : table_(QFileInfo(path).completeBaseName()), memoPath_(MemoFileOf(QFileInfo(path)))
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(u"the file cannot be opened"_s);
        fileSize_ = file.size();
        checkSize(fileSize_, sizeLimit, u"table"_s);
        checkRecordBytes(file.read(kHeaderStart));
        if (!memoPath_.isEmpty()) {
            memoSize_ = QFileInfo(memoPath_).size();
            checkSize(memoSize_, sizeLimit, u"memo"_s);
        }
        open(path);
        checkFields();
    }

    RowSet read()
    {
        const pxhead_t &head = *doc_->px_head;
        QList<Column> columns;
        for (int i = 0; i < head.px_numfields; ++i)
            columns.append({fieldName(i), ColumnTypeOfField(head.px_fields[i].px_ftype)});
        RowSet rows(std::move(columns));
        rows.reserve(head.px_numrecords);
        std::string record(size_t(head.px_recordsize), '\0');
        for (int recno = 0; recno < head.px_numrecords; ++recno) {
            if (!PX_get_record(doc_.get(), recno, record.data()))
                failWithMessage(u"record %1 cannot be read"_s.arg(recno + 1));
            rows.append(values(record.data()));
        }
        return rows;
    }

private:
    [[noreturn]] void fail(const QString &reason) const { throw ParadoxError(table_, reason); }
    [[noreturn]] void failWithMessage(const QString &reason) const
    {
        fail(lastMessage_.empty() ? reason : reason + u" ("_s + QString::fromStdString(lastMessage_) + u")"_s);
    }

    void checkSize(qint64 size, qint64 limit, const QString &kind) const
    {
        if (size > limit)
            fail(u"the %1 file exceeds %2 bytes"_s.arg(kind).arg(limit));
    }

    // The records the header counts must fit in the file before pxlib looks for them.
    void checkRecordBytes(const QByteArray &start) const
    {
        if (start.size() < kHeaderStart)
            fail(u"the file is too short for a table"_s);
        const qint64 recordSize = qFromLittleEndian<quint16>(start.constData());
        const qint64 headerSize = qFromLittleEndian<quint16>(start.constData() + 2);
        const qint64 records = qFromLittleEndian<quint32>(start.constData() + 6);
        if (recordSize == 0 || headerSize + records * recordSize > fileSize_)
            fail(u"the header counts %1 records of %2 bytes, more than the file holds"_s.arg(records).arg(recordSize));
    }

    void open(const QString &path)
    {
        stream_.reset(std::fopen(QFile::encodeName(path).constData(), "rb"));
        doc_.reset(PX_new3(KeepMessage, nullptr, nullptr, nullptr, &lastMessage_));
        if (!doc_ || !stream_ || PX_open_fp(doc_.get(), stream_.get()) < 0)
            failWithMessage(u"pxlib cannot open the table"_s);
        const pxhead_t &head = *doc_->px_head;
        if (head.px_filetype != pxfFileTypIndexDB && head.px_filetype != pxfFileTypNonIndexDB)
            fail(u"the file is not a table"_s);
        if (!memoPath_.isEmpty())
            attachMemoFile();
    }

    // pxlib 0.6.8 opens a memo file (PX_set_blob_file) by first listing its
    // blocks for writing, reading each 12-byte block head into a 9-byte
    // variable on its stack; reading needs no list, so the memo file is
    // attached here with pxlib's own stream, header and read functions.
    void attachMemoFile()
    {
        memoStream_.reset(std::fopen(QFile::encodeName(memoPath_).constData(), "rb"));
        pxblob_t *memo = memoStream_ ? PX_new_blob(doc_.get()) : nullptr; // owned by the document from here
        pxstream_t *stream = memo ? px_stream_new_file(doc_.get(), pxfFileRead, px_false, memoStream_.get()) : nullptr;
        if (!stream)
            failWithMessage(u"pxlib cannot open the memo file"_s);
        memo->mb_stream = stream;
        memo->read = px_mb_read;
        memo->seek = px_mb_seek;
        memo->tell = px_mb_tell;
        if (!(memo->mb_head = get_mb_head(memo, stream)))
            failWithMessage(u"pxlib cannot read the memo file's header"_s);
    }

    // Every field lies inside the record with the length of its type, so no
    // value is read from outside the record.
    void checkFields() const
    {
        const pxhead_t &head = *doc_->px_head;
        qint64 total = 0;
        for (int i = 0; i < head.px_numfields; ++i) {
            const pxfield_t &field = head.px_fields[i];
            const int length = FieldLength(field.px_ftype);
            if (length < 0)
                fail(u"field %1 has a type that is not read (%2)"_s.arg(fieldName(i)).arg(int(field.px_ftype)));
            const bool blob =
                field.px_ftype == pxfMemoBLOb || field.px_ftype == pxfFmtMemoBLOb || field.px_ftype == pxfBLOb;
            if (field.px_flen <= 0 || (length > 0 && field.px_flen != length) ||
                (blob && field.px_flen <= kBlobPointer))
                fail(u"field %1 has the length %2"_s.arg(fieldName(i)).arg(field.px_flen));
            total += field.px_flen;
        }
        if (head.px_numfields <= 0 || total != head.px_recordsize)
            fail(u"the fields do not make up the record size %1"_s.arg(head.px_recordsize));
    }

    QString fieldName(int i) const
    {
        const char *name = doc_->px_head->px_fields[i].px_fname;
        return text::DecodeGb2312(QByteArray(name ? name : ""));
    }

    QVariantList values(char *record)
    {
        const pxhead_t &head = *doc_->px_head;
        QVariantList values;
        values.reserve(head.px_numfields);
        for (int i = 0, offset = 0; i < head.px_numfields; offset += head.px_fields[i].px_flen, ++i)
            values.append(value(i, record + offset));
        return values;
    }

    QVariant value(int i, char *data)
    {
        const pxfield_t &field = doc_->px_head->px_fields[i];
        // An empty number, date, time or flag is all zero bytes. pxlib 0.6.8
        // tests a 4-byte field for zero as a whole `long`, 8 bytes here, so
        // the reader decides that before it asks pxlib.
        if (FieldLength(field.px_ftype) > 0 && IsAllZero(data, field.px_flen))
            return NullOf(ColumnTypeOfField(field.px_ftype));
        switch (field.px_ftype) {
        case pxfAlpha: return alpha(i, data);
        case pxfShort: {
            short number = 0;
            return PX_get_data_short(doc_.get(), data, field.px_flen, &number) > 0 ? QVariant(qint64(number))
                                                                                   : NullOf(ColumnType::Integer);
        }
        case pxfLong:
        case pxfAutoInc: {
            long number = 0;
            return PX_get_data_long(doc_.get(), data, field.px_flen, &number) > 0 ? QVariant(qint64(number))
                                                                                  : NullOf(ColumnType::Integer);
        }
        case pxfNumber:
        case pxfCurrency: {
            double number = 0;
            return PX_get_data_double(doc_.get(), data, field.px_flen, &number) > 0 ? QVariant(number)
                                                                                    : NullOf(ColumnType::Float);
        }
        case pxfLogical: {
            char flag = 0;
            if (PX_get_data_byte(doc_.get(), data, field.px_flen, &flag) <= 0)
                return NullOf(ColumnType::Text);
            return flag ? u"true"_s : u"false"_s;
        }
        case pxfDate: {
            long days = 0;
            return PX_get_data_long(doc_.get(), data, field.px_flen, &days) > 0 ? QVariant(DateText(days))
                                                                                : NullOf(ColumnType::Date);
        }
        case pxfTime: {
            long milliseconds = 0;
            return PX_get_data_long(doc_.get(), data, field.px_flen, &milliseconds) > 0
                       ? QVariant(TimeText(milliseconds / 1000))
                       : NullOf(ColumnType::Text);
        }
        case pxfTimestamp: {
            double milliseconds = 0;
            if (PX_get_data_double(doc_.get(), data, field.px_flen, &milliseconds) <= 0)
                return NullOf(ColumnType::Text);
            const qint64 seconds = qint64(std::floor(milliseconds / 1000));
            return DateText(long(seconds / 86400)) + u' ' + TimeText(seconds % 86400);
        }
        default: { // memo, formatted memo, blob (checkFields let nothing else through)
            const QByteArray bytes = blob(i, data);
            if (field.px_ftype == pxfBLOb)
                return bytes.isNull() ? NullOf(ColumnType::Blob) : QVariant(bytes);
            return bytes.isNull() ? NullOf(ColumnType::Text) : QVariant(text::DecodeGb2312(bytes));
        }
        }
    }

    QVariant alpha(int i, char *data)
    {
        const int length = doc_->px_head->px_fields[i].px_flen;
        char *raw = nullptr;
        const int found = PX_get_data_alpha(doc_.get(), data, length, &raw);
        if (found < 0)
            failWithMessage(u"field %1 cannot be read"_s.arg(fieldName(i)));
        if (found == 0 || !raw)
            return NullOf(ColumnType::Text);
        const QByteArray bytes(raw, qstrnlen(raw, uint(length)));
        doc_->free(doc_.get(), raw);
        return text::DecodeGb2312(bytes);
    }

    // The bytes of a memo or blob field; a null array for an empty one. A value
    // kept in the memo file must lie inside it before pxlib goes there.
    QByteArray blob(int i, const char *data)
    {
        const int leader = doc_->px_head->px_fields[i].px_flen - kBlobPointer;
        const quint32 size = qFromLittleEndian<quint32>(data + leader + 4);
        const quint64 offset = qFromLittleEndian<quint32>(data + leader) & 0xffffff00u;
        if (size > quint32(leader) && (memoPath_.isEmpty() || offset + size > quint64(memoSize_)))
            fail(u"the value of field %1 lies outside the memo file"_s.arg(fieldName(i)));
        char *raw = nullptr;
        int modification = 0, length = 0;
        const int found = PX_get_data_blob(doc_.get(), data, leader + kBlobPointer, &modification, &length, &raw);
        if (found < 0)
            failWithMessage(u"field %1 cannot be read"_s.arg(fieldName(i)));
        if (found == 0 || !raw)
            return {};
        const QByteArray bytes(raw, length);
        doc_->free(doc_.get(), raw);
        return bytes;
    }

    QString table_;
    QString memoPath_;
    qint64 fileSize_ = 0;
    qint64 memoSize_ = 0;
    std::string lastMessage_;
    // The stream outlives the document that reads it.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> stream_{nullptr, &std::fclose};
    std::unique_ptr<std::FILE, decltype(&std::fclose)> memoStream_{nullptr, &std::fclose};
    std::unique_ptr<pxdoc_t, decltype(&PX_delete)> doc_{nullptr, &PX_delete};
};

} // namespace

RowSet ReadParadoxTable(const QString &path, qint64 sizeLimit)
{
    ParadoxTable table(path, sizeLimit);
    return table.read();
}

} // namespace kalvo::db
