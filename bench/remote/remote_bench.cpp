// The transport against bare TLS on the same machine, in the same run: round
// trips of a small method call against an echo of its bytes, and a data
// packet of 100,000 rows of a realistic mix, from its request to the rows in
// a RowSet, against its request answered by a one-way send of the packet's
// bytes, read fully at the client.
// Prints "ratio <name> <value>" (baseline time over our time) and "rate" lines.

#include "bench/remote/bare_tls.h"
#include "platform/process/memory_tuning.h"
#include "platform/remote/client.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/packet_encoder.h"
#include "platform/remote/server_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace kalvo::remote;

namespace {

constexpr int kPacketRows = 100000;
constexpr int kCalls = 3000;
constexpr int kRounds = 9;

// Lines of documents as a query of a year would read them.
db::RowSet DocumentLines()
{
    db::RowSet rows({{u"id"_s, db::ColumnType::Integer},
                     {u"checkid"_s, db::ColumnType::Integer},
                     {u"code"_s, db::ColumnType::Text},
                     {u"name"_s, db::ColumnType::Text},
                     {u"unit"_s, db::ColumnType::Text},
                     {u"number"_s, db::ColumnType::Float},
                     {u"price"_s, db::ColumnType::Float},
                     {u"amount"_s, db::ColumnType::Float},
                     {u"date"_s, db::ColumnType::Date},
                     {u"store"_s, db::ColumnType::Integer},
                     {u"memo"_s, db::ColumnType::Text}});
    const QStringList names = {u"男式布鞋"_s, u"纯棉袜子 L"_s, u"雨伞（折叠）"_s, u"保温杯 500ml"_s, u"圆珠笔"_s};
    rows.reserve(kPacketRows);
    for (int i = 0; i < kPacketRows; ++i) {
        const double number = 1 + i % 17;
        const double price = 3.5 + (i % 113) * 0.37;
        rows.append({QVariant::fromValue<qlonglong>(1000000 + i), QVariant::fromValue<qlonglong>(20000 + i / 8),
                     u"SP%1"_s.arg(i % 5000, 6, 10, QLatin1Char('0')),
                     names[i % names.size()] + QString::number(i % 97), u"件"_s, number, price, number * price,
                     u"2024-%1-%2"_s.arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                     QVariant::fromValue<qlonglong>(1 + i % 4),
                     i % 5 ? db::NullOf(db::ColumnType::Text) : QVariant(u"赠品"_s)});
    }
    return rows;
}

struct BenchHandler : SessionHandler {
    const db::RowSet &lines;
    explicit BenchHandler(const db::RowSet &packet) : lines(packet) {}
    QString call(const QString &, const QStringList &) override { return u"true"_s; }
    void open(int, const QString &, db::RowSink &rows) override { db::SendRows(lines, rows); }
    qint64 execute(int, const QString &) override { return 0; }
    ApplyResult apply(int, const ApplyRequest &) override { return {}; }
};

// The bytes the transport sends for `rows`.
QByteArray PacketBytes(const db::RowSet &rows)
{
    QByteArray bytes;
    PacketEncoder packet(1, *QThreadPool::globalInstance(), [&](QByteArrayView frames) { bytes += frames; });
    db::SendRows(rows, packet);
    packet.finish();
    return bytes;
}

QByteArray RequestBytes(const Request &request)
{
    FrameWriter frame;
    WriteRequest(frame.begin(), request);
    frame.end();
    return frame.bytes().toByteArray();
}

template <typename Work>
qint64 Nanoseconds(Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

// The best times of `ours` and `baseline` (the least disturbed by the rest
// of the machine), run in turns after a warm-up; `tidy` runs untimed after
// each of ours.
std::pair<double, double> Measure(
    const std::function<void()> &ours, const std::function<void()> &baseline, const std::function<void()> &tidy = [] {})
{
    ours();
    tidy();
    baseline();
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 bestBaseline = best;
    for (int i = 0; i < kRounds; ++i) {
        best = std::min(best, Nanoseconds(ours));
        tidy();
        bestBaseline = std::min(bestBaseline, Nanoseconds(baseline));
    }
    return {double(best) / 1e9, double(bestBaseline) / 1e9};
}

} // namespace

int main(int argc, char *argv[])
{
    process::RetainFreedMemory(); // as the programs do
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"kalvo.remote.info=false"_s);
    QTemporaryDir folder;
    const TlsIdentity identity = LoadOrCreateTlsIdentity(folder.path());
    const db::RowSet lines = DocumentLines();

    ServerThread server(identity, [&](const PeerInfo &) { return std::make_unique<BenchHandler>(lines); });
    Client client(TrustStore::Only(identity.certificate));
    client.connectTo(u"127.0.0.1"_s, server.port());
    bench::BareTlsServer echoServer(identity);
    bench::BareTlsClient echo(identity, echoServer.port());

    Request call;
    call.id = 1;
    call.method = u"getzt"_s;
    const QByteArray callBytes = RequestBytes(call);
    const auto [callSeconds, callEcho] = Measure(
        [&] {
            for (int i = 0; i < kCalls; ++i)
                client.call(u"getzt"_s);
        },
        [&] {
            for (int i = 0; i < kCalls; ++i)
                echo.send(callBytes, callBytes.size());
        });
    std::printf("rate remote_call_roundtrip %.0f calls/s\n", kCalls / callSeconds);
    std::printf("ratio remote_call_roundtrip %.3f\n", callEcho / callSeconds);

    Request open;
    open.id = 1;
    open.kind = Request::Open;
    open.provider = 1;
    open.sql = u"SELECT"_s;
    const QByteArray openBytes = RequestBytes(open);
    const QByteArray packetBytes = PacketBytes(lines);
    bench::BareTlsServer sendServer(identity, openBytes.size(), packetBytes);
    bench::BareTlsClient send(identity, sendServer.port());
    db::RowSet received;
    const auto [packetSeconds, packetSend] =
        Measure([&] { received = client.open(1, u"SELECT"_s); }, [&] { send.send(openBytes, packetBytes.size()); },
                [&] {
                    if (received.size() != kPacketRows)
                        std::abort();
                    received = db::RowSet();
                });
    std::printf("rate remote_packet_100k %.0f rows/s\n", kPacketRows / packetSeconds);
    std::printf("rate remote_packet_100k_bytes %.1f MB/s\n", double(packetBytes.size()) / packetSeconds / 1e6);
    std::printf("ratio remote_packet_100k %.3f\n", packetSend / packetSeconds);
    return 0;
}
