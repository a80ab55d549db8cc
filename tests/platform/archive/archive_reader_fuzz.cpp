// Fuzz target of the archive reader: any bytes given as an archive must end in
// a result, an error code or an ArchiveError, never a crash, a hang or a large
// allocation. The same input goes through Restore (files restored and skipped
// by turns, with and without full paths, one thread and several) and through
// the listing. libFuzzer's entry point is compiled in the fuzz program only
// (KALVO_FUZZ_TARGET): the test program holds more than one fuzz target.

#include "platform/archive/archive_listing.h"
#include "platform/archive/backup_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

void Restore(const QString &archive, const QString &destination, std::size_t variant)
{
    kalvo::archive::TBackupFile backup;
    backup.SetThreadCount(variant % 2 == 0 ? 1 : 3);
    backup.SetRestoreFullPath(variant % 3 == 0);
    int entries = 0;
    backup.OnRestoreFile = [&entries](QString &, qint32, bool &doRestore) { doRestore = ++entries % 2 == 1; };
    backup.OnNeedDisk = [](quint16, bool &continueRun) { continueRun = false; };
    backup.OnError = [](int, const QString &) {};
    try {
        backup.Restore(archive, destination);
    } catch (const kalvo::archive::ArchiveError &) {
    }
}

} // namespace

namespace kalvo::test {

int ReadFuzzedArchive(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir scratch;
    const QString archive = scratch.filePath(u"input.bck"_s);
    const QString destination = scratch.filePath(u"out"_s);
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    Restore(archive, destination, size);
    try {
        kalvo::archive::ListArchive(archive);
    } catch (const kalvo::archive::ArchiveError &) {
    }
    QDir(destination).removeRecursively();
    return 0;
}

} // namespace kalvo::test

#ifdef KALVO_FUZZ_TARGET
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return kalvo::test::ReadFuzzedArchive(data, size);
}
#endif
