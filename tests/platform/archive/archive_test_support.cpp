/*
 * Builds archive bytes, test files and file dates by hand, and takes finished archives apart
 * again. The byte builders go through Int32, so numbers and length prefixes come out little-endian
 * on whatever host runs the tests. Entries works the other way: it drives ArchiveReader over the
 * bytes and reduces them to names, dates and block sizes. ArchiveTest ties the file helpers to a
 * scratch folder and an error handler that records codes.
 */
#include "archive_test_support.h"

#include "platform/archive/archive_reader.h"
#include "platform/archive/block_codec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <fcntl.h>
#include <sys/stat.h>

namespace kalvo::test {

QByteArray Int32(qint32 value)
{
    const qint32 little = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char *>(&little), sizeof little);
}

QByteArray Text(const QByteArray &bytes)
{
    return Int32(static_cast<qint32>(bytes.size())) + bytes;
}

QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = static_cast<char>(generator.generate());
    return bytes;
}

QByteArray TextBytes(qsizetype size)
{
    QByteArray bytes;
    // The number changes from line to line (0, 7919, 5831 and so on), so the text has long repeats
    // without being one line copied over.
    for (int line = 0; bytes.size() < size; ++line)
        bytes += QByteArray("2024-03-31\t超级用户\tline ") + QByteArray::number(line * 7919 % 10007) + "\r\n";
    bytes.truncate(size);
    return bytes;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves this helper but not the test that called it, which runs on with the
    // failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void SetModified(const QString &path, std::time_t time)
{
    const struct timespec times[2] = {{time, 0}, {time, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

std::time_t Modified(const QString &path)
{
    struct stat status {};
    // If stat fails, the zeroed struct stays as it is and the answer is 0.
    stat(QFile::encodeName(path).constData(), &status);
    return status.st_mtim.tv_sec;
}

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

QList<EntryView> Entries(const QByteArray &archiveBytes)
{
    QByteArray copy = archiveBytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    archive::ArchiveReader reader(&buffer);
    EXPECT_TRUE(reader.open() && reader.readHeader());
    QList<EntryView> entries;
    for (;;) {
        const archive::Entry entry = reader.readEntry();
        if (!std::holds_alternative<archive::NamedEntry>(entry)) {
            EXPECT_TRUE(std::holds_alternative<archive::EndEntry>(entry));
            return entries;
        }
        EntryView view{std::get<archive::NamedEntry>(entry).name, reader.readDate().value_or(-1), {}, {}};
        EXPECT_EQ(reader.readMarker(), true);
        for (;;) {
            // Whatever is not raw block data ends the entry, so a damaged block shows up as a
            // shorter list.
            const archive::BlockItem item = reader.readBlock(false);
            if (!std::holds_alternative<archive::RawBlockData>(item))
                break;
            const auto &block = std::get<archive::RawBlockData>(item);
            view.lengths << block.length;
            view.sourceSizes << static_cast<qint32>(archive::DecodeBlock(block.length, block.data).data.size());
        }
        entries << view;
    }
}

ArchiveTest::ArchiveTest()
{
    // With a handler set, a failing backup records its code here instead of opening a message box.
    backup_.OnError = [this](int code, const QString &) { errors_ << code; };
}

QString ArchiveTest::file(const QString &name, const QByteArray &bytes)
{
    WriteAll(path(name), bytes);
    return path(name);
}

} // namespace kalvo::test
