/*
 * Runs ANALYZE on a connection: AnalyzeStatement picks the text for the engine, and
 * GatherStatistics runs it and logs the time it took. A DbError ends as a warning and does not
 * reach the caller.
 */
#include "platform/db/statistics.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/record.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

Q_LOGGING_CATEGORY(lcStatistics, "kalvo.db.statistics")

QString AnalyzeStatement(Connection &db)
{
    if (db.engine() == Engine::SQLite)
        return u"ANALYZE"_s;
    QStringList tables;
    for (const QString &table : db.tables())
        tables << SqlTable(table);
    // Without tables the text is empty and the caller runs nothing; a bare ANALYZE would make
    // PostgreSQL go through every table it may analyse.
    return tables.isEmpty() ? QString() : u"ANALYZE "_s + tables.join(u", "_s);
}

} // namespace

void GatherStatistics(Connection &db)
{
    const QString analyze = AnalyzeStatement(db);
    if (analyze.isEmpty())
        return;
    QElapsedTimer took;
    took.start();
    try {
        db.executeDirect(analyze);
        qCInfo(lcStatistics).noquote() << "analysed" << db.settings().database << "in" << took.elapsed() << "ms";
    } catch (const DbError &e) {
        qCWarning(lcStatistics).noquote() << "could not analyse" << db.settings().database << ":" << e.message();
    }
}

} // namespace kalvo::db
