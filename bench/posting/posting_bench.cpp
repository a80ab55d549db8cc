// The audit against the bare SQL statements it must run (SQLite's C API,
// each statement prepared once: bare_audit.h), on the same
// five-line documents in books of 2,000 goods per store, one transaction per
// document with the same durability (SQLite, WAL, synchronous=FULL); and the
// audit in books with 100,000 earlier documents against the same audits in
// books without them. Two sets of documents: 进货单 and 零售单 in turn
// ("posting_audit…"), and every posted kind in turn
// ("posting_audit_all_kinds…"). The three runs go in turns, a tenth of the
// documents at a time, so that the machine's drift falls on all of them. The
// books live in memory (/dev/shm) where the machine has it, so that the
// figures weigh the posting's own work rather than the disk's flushes, which
// every run pays alike. "--quick": a small run (1,000 documents of each set,
// 200 goods per store, 10,000 earlier documents) for trying a change.
// Prints "rate <name> <value> <unit>" and "ratio <name> <value>" (the
// baseline's time over ours: higher is better).

#include "bench/posting/bare_audit.h"
#include "bench/posting/bare_sqlite.h"
#include "bench/posting/bench_books.h"
#include "platform/db/connection.h"
#include "platform/process/memory_tuning.h"
#include "server/posting/post_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

using namespace kalvo;

namespace {

constexpr int kRounds = 10;
const QString kOperator = u"超级用户"_s;

db::ConnectionSettings SetFile(const QString &path)
{
    return {db::Engine::SQLite, path, {}, 0, {}, {}, false};
}

using Audit = std::function<void(const bench::Draft &)>;

// Audits the engine's way on `db`; a reply other than "true" ends the benchmark.
Audit EngineAudit(db::Connection &db, server::posting::PostingSession &session)
{
    return [&db, &session](const bench::Draft &draft) {
        const QString reply =
            server::posting::PostDocument(session, {draft.kind, draft.id, u"审核"_s, true, kOperator, u"2026-12-14"_s});
        if (reply != u"true"_s) {
            std::fprintf(stderr, "audit of %lld answered %s\n", draft.id, qPrintable(reply));
            std::exit(1);
        }
    };
}

double Seconds(const Audit &audit, const QList<bench::Draft> &drafts)
{
    QElapsedTimer timer;
    timer.start();
    for (const bench::Draft &draft : drafts)
        audit(draft);
    return timer.nsecsElapsed() / 1e9;
}

// Runs the drafts through the engine on empty books, the bare SQL and the engine on books with a
// history, in turns, and prints the figures named after `name`.
void Measure(const Audit (&runs)[3], const QList<bench::Draft> &drafts, const char *name)
{
    double seconds[3] = {};
    const qsizetype perRound = (drafts.size() + kRounds - 1) / kRounds;
    for (int round = 0; round < kRounds; ++round) {
        const QList<bench::Draft> slice = drafts.mid(round * perRound, perRound);
        for (int i = 0; i < 3; ++i) {
            const int run = (round + i) % 3;
            seconds[run] += Seconds(runs[run], slice);
        }
    }
    const double documents = drafts.size();
    std::printf("rate %s %.1f documents/s\n", name, documents / seconds[0]);
    std::printf("ratio %s_vs_bare_sql %.3f\n", name, seconds[1] / seconds[0]);
    std::printf("rate %s_with_history %.1f documents/s\n", name, documents / seconds[2]);
    std::printf("ratio %s_with_history_vs_empty_books %.3f\n", name, seconds[0] / seconds[2]);
}

} // namespace

int main(int argc, char **argv)
{
    // Freed memory stays in the process, as in the server: SQLite frees a statement journal after
    // every counter step, and giving the heap's top back each time would outweigh the statements.
    process::RetainFreedMemory();
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(u"--quick"_s);
    const bench::BookSize size = quick ? bench::BookSize{200, 1000, 10000} : bench::BookSize{};

    const QString memory = u"/dev/shm"_s;
    QTemporaryDir folder(QDir(memory).exists() ? memory + u"/kalvo-posting-bench-XXXXXX"_s
                                               : QDir::tempPath() + u"/kalvo-posting-bench-XXXXXX"_s);
    const QString empty = folder.filePath(u"empty.gdb"_s);
    const QString bare = folder.filePath(u"bare.gdb"_s);
    const QString history = folder.filePath(u"history.gdb"_s);
    const bench::Drafts drafts = bench::MakeBooks(empty, size);
    if (!QFile::copy(empty, bare) || !QFile::copy(empty, history))
        return 1;
    db::Connection emptyDb(SetFile(empty));
    bench::BareSqlite bareDb(bare);
    db::Connection historyDb(SetFile(history));
    bench::AddHistory(historyDb, size.history, size.goodsPerStore);

    const auto anyRight = [](const QString &) { return true; };
    server::posting::PostingSession emptySession{emptyDb, anyRight};
    server::posting::PostingSession historySession{historyDb, anyRight};
    const Audit runs[] = {EngineAudit(emptyDb, emptySession),
                          [&bareDb](const bench::Draft &draft) { bench::BareAudit(bareDb, draft.kind, draft.id); },
                          EngineAudit(historyDb, historySession)};
    Measure(runs, drafts.purchasesAndSales, "posting_audit");
    Measure(runs, drafts.allKinds, "posting_audit_all_kinds");
    return 0;
}
