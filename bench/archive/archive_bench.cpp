// Packing and unpacking 256 MiB of mixed data (text, incompressible and sparse
// binary blocks in several files). Prints "ratio <name> <value>" lines
// (baseline time over our time): "1thread" with one compression thread (the
// caller's thread reading and writing beside it) against zlib at the same
// level compressing and inflating the same 16384-byte blocks one after another
// in memory; "allcores" with one thread per core against the zstd program on
// all cores at its fastest level, packing the same files into a folder of its
// own and unpacking them again.

#include "platform/archive/archive_format.h"
#include "platform/archive/backup_file.h"
#include "platform/process/memory_tuning.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <zlib.h>

using namespace Qt::StringLiterals;

using namespace kalvo::archive;

namespace {

constexpr qsizetype kFileSize = 16 << 20;
constexpr int kFileCount = 16; // 256 MiB in all
constexpr int kLevel = 1;
constexpr int kRounds = 3;

quint64 g_state = 0x9E3779B97F4A7C15ull;

quint64 Next()
{
    g_state ^= g_state << 13;
    g_state ^= g_state >> 7;
    g_state ^= g_state << 17;
    return g_state;
}

// Lines of a ledger: repetitive structure, varying numbers.
void FillText(char *out, qsizetype size)
{
    QByteArray text;
    while (text.size() < size) {
        const quint64 r = Next();
        text += QByteArray("2024-") + QByteArray::number(r % 12 + 1) + "-" + QByteArray::number(r >> 8 & 31) + "\tSP" +
                QByteArray::number(r >> 16 & 0xFFFF) + "\t" + QByteArray::number((r >> 32) % 100000) +
                ".00\t超级用户\r\n";
    }
    memcpy(out, text.constData(), size);
}

QByteArray MixedFile()
{
    QByteArray data(kFileSize, '\0');
    for (qsizetype offset = 0; offset < data.size(); offset += kBlockSize) {
        char *block = data.data() + offset;
        switch (Next() % 4) {
        case 0: // incompressible
            for (qsizetype i = 0; i < kBlockSize; i += 8) {
                const quint64 r = Next();
                memcpy(block + i, &r, 8);
            }
            break;
        case 1: // sparse binary: database pages with a few fields set
            for (int i = 0; i < 512; ++i)
                block[Next() % kBlockSize] = char(Next());
            break;
        default: FillText(block, kBlockSize);
        }
    }
    return data;
}

double Seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// zlib alone: every block compressed by a reset stream, one after another.
double BaselinePack(const QList<QByteArray> &files, QList<QByteArray> &blocks)
{
    z_stream stream{};
    deflateInit2(&stream, kLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(compressBound(kBlockSize), Qt::Uninitialized);
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &file : files) {
        for (qsizetype offset = 0; offset < file.size(); offset += kBlockSize) {
            deflateReset(&stream);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(file.constData() + offset));
            stream.avail_in = uInt(std::min<qsizetype>(kBlockSize, file.size() - offset));
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, Z_FINISH);
            blocks.append(out.left(out.size() - stream.avail_out));
        }
    }
    const double seconds = Seconds(timer);
    deflateEnd(&stream);
    return seconds;
}

// zlib alone: every block that the archive stores compressed, inflated in turn.
double BaselineUnpack(const QList<QByteArray> &blocks)
{
    z_stream stream{};
    inflateInit(&stream);
    QByteArray out(kBlockSize, Qt::Uninitialized);
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &block : blocks) {
        if (block.size() > kBlockSize)
            continue; // stored raw in the archive
        inflateReset(&stream);
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData()));
        stream.avail_in = uInt(block.size());
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        inflate(&stream, Z_FINISH);
    }
    const double seconds = Seconds(timer);
    inflateEnd(&stream);
    return seconds;
}

// Runs the zstd program with `arguments`, on all cores, timed.
double Zstd(const QStringList &arguments)
{
    QProcess zstd;
    QElapsedTimer timer;
    timer.start();
    zstd.start(u"zstd"_s, QStringList{u"-q"_s, u"-f"_s, u"-T0"_s} + arguments);
    if (!zstd.waitForFinished(-1) || zstd.exitStatus() != QProcess::NormalExit || zstd.exitCode() != 0)
        throw std::runtime_error("zstd failed: " + zstd.readAllStandardError().toStdString());
    return Seconds(timer);
}

struct Timing {
    double pack = 0;
    double unpack = 0;
};

// zstd at level 1: every file packed into a folder, then unpacked into another.
Timing BaselineAllCores(const QTemporaryDir &dir, const QStringList &paths)
{
    const QString packed = dir.filePath(u"zstd"_s);
    const QString out = dir.filePath(u"zstd-out"_s);
    for (const QString &folder : {packed, out}) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QStringList archives;
    for (const QString &path : paths)
        archives << packed + QLatin1Char('/') + QFileInfo(path).fileName() + u".zst"_s;
    Timing timing;
    timing.pack = Zstd(QStringList{u"-1"_s, u"--output-dir-flat"_s, packed} + paths);
    timing.unpack = Zstd(QStringList{u"-d"_s, u"--output-dir-flat"_s, out} + archives);
    return timing;
}

std::optional<Timing> Run(const QTemporaryDir &dir, const QStringList &paths, int threads)
{
    TBackupFile backup;
    backup.SetThreadCount(threads);
    backup.OnError = [](int, const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    const QString archive = dir.filePath(u"bench.bck"_s);
    const QString out = dir.filePath(u"out"_s);
    QDir(out).removeRecursively();
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    if (!backup.Backup(paths, archive))
        return std::nullopt;
    timing.pack = Seconds(timer);
    timer.restart();
    if (!backup.Restore(archive, out))
        return std::nullopt;
    timing.unpack = Seconds(timer);
    return timing;
}

QString ScratchFolder()
{
    // Memory-backed where there is one, so the disk's speed stays out of the figures.
    const QString shm = u"/dev/shm"_s;
    return QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}

} // namespace

int main()
{
    // As kalvo-cli and the client do: freed block buffers stay in the process for reuse.
    kalvo::process::RetainFreedMemory();
    QTemporaryDir dir(ScratchFolder() + u"/kalvo-archive-bench-XXXXXX"_s);
    QList<QByteArray> files;
    QStringList paths;
    for (int i = 0; i < kFileCount; ++i) {
        files << MixedFile();
        paths << dir.filePath(u"data%1.bin"_s.arg(i));
        QFile file(paths.last());
        if (!file.open(QIODevice::WriteOnly) || file.write(files.last()) != files.last().size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(paths.last()));
            return 1;
        }
    }
    // The best of a few runs of each, taken in turns, so that other work on
    // the machine disturbs the figures less.
    double basePack = 1e9, baseUnpack = 1e9;
    Timing single{1e9, 1e9}, all{1e9, 1e9}, zstd{1e9, 1e9};
    for (int round = 0; round < kRounds; ++round) {
        QList<QByteArray> blocks;
        basePack = std::min(basePack, BaselinePack(files, blocks));
        baseUnpack = std::min(baseUnpack, BaselineUnpack(blocks));
        const Timing zstdRound = BaselineAllCores(dir, paths);
        zstd.pack = std::min(zstd.pack, zstdRound.pack);
        zstd.unpack = std::min(zstd.unpack, zstdRound.unpack);
        for (const auto &[threads, best] : {std::pair{1, &single}, std::pair{QThread::idealThreadCount(), &all}}) {
            const std::optional<Timing> timing = Run(dir, paths, threads);
            if (!timing)
                return 1;
            best->pack = std::min(best->pack, timing->pack);
            best->unpack = std::min(best->unpack, timing->unpack);
        }
    }
    std::printf("ratio archive_pack_level1_1thread %.3f\n", basePack / single.pack);
    std::printf("ratio archive_unpack_level1_1thread %.3f\n", baseUnpack / single.unpack);
    std::printf("ratio archive_pack_allcores %.3f\n", zstd.pack / all.pack);
    std::printf("ratio archive_unpack_allcores %.3f\n", zstd.unpack / all.unpack);
    return 0;
}
