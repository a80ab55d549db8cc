#pragma once
// Helpers of the archive tests: a scratch folder, files in it, hand-built
// archive bytes and a view of the blocks an archive holds.

#include "platform/archive/backup_file.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

namespace kalvo::test {

QByteArray Int32(qint32 value);
// A length-prefixed text, as archive names and titles are stored.
QByteArray Text(const QByteArray &bytes);
// `size` bytes that zlib cannot shrink.
QByteArray RandomBytes(qsizetype size, quint32 seed = 1);
// `size` bytes of text-like data that compresses well.
QByteArray TextBytes(qsizetype size);

QByteArray ReadAll(const QString &path);
void WriteAll(const QString &path, const QByteArray &bytes);
// Sets a file's last-write time (local time fields).
void SetModified(const QString &path, std::time_t time);
std::time_t Modified(const QString &path);
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second);

// One entry of an archive as written: its name and, per block, the length
// field and the number of source bytes.
struct EntryView {
    QByteArray name;
    qint32 date = 0;
    QList<qint32> lengths;
    QList<qint32> sourceSizes;
};
// The entries of a one-volume archive that ends with an end entry.
QList<EntryView> Entries(const QByteArray &archive);

// A scratch folder and a component whose errors are recorded.
class ArchiveTest : public ::testing::Test
{
protected:
    ArchiveTest();
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString file(const QString &name, const QByteArray &bytes);

    QTemporaryDir dir_;
    archive::TBackupFile backup_;
    QList<int> errors_;
};

} // namespace kalvo::test
