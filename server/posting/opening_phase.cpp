/*
 * Keeps the opening phase in one settings row and the open month in `monthtable`. A plain read
 * takes no lock; hold() reads the row again under a lock and returns a new phase. end() must be
 * called on that returned phase, since only it carries the id for a row still to be created.
 */
#include "server/posting/opening_phase.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/dialect.h"
#include "platform/db/settings_row.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

const QString kPhaseKey = u"期初建帐"_s;
const QString kPhaseName = u"是否为期初建帐阶段"_s;
const QString kOpenMonth = u"本月"_s;

} // namespace

OpeningPhase OpeningPhase::Read(db::Connection &db)
{
    return Read(db, false);
}

OpeningPhase OpeningPhase::Read(db::Connection &db, bool lock)
{
    static const QString sql = u"SELECT id, f_value FROM systemset WHERE %1 ORDER BY id"_s.arg(db::kSettingsRowMatch);
    static const db::LockedStatement locked(sql);
    const std::optional<QVariantList> row = db.queryRow(lock ? locked.text(db.engine()) : sql, {kPhaseKey, kPhaseName});
    OpeningPhase phase;
    // Without a row the phase keeps its defaults: on, with row id 0.
    if (row) {
        phase.rowId_ = db::IntegerOf(row->at(0));
        phase.on_ = db::IsTrueFlag(db::TextOf(row->at(1)));
    }
    return phase;
}

OpeningPhase OpeningPhase::hold(db::Connection &db) const
{
    // A missing row cannot be locked: holding the "systemset" id counter, which every new
    // settings row passes, makes a second first audit wait until this one ends.
    const qint64 newRowId = rowId_ ? 0 : db::NextTableId(db, u"systemset"_s);
    OpeningPhase phase = Read(db, true);
    // Another audit may have created the row while this one waited for the counter; the second
    // read then finds it and the id taken above goes unused.
    if (!phase.rowId_)
        phase.newRowId_ = newRowId;
    return phase;
}

void OpeningPhase::end(db::Connection &db, const QString &businessDate) const
{
    if (rowId_) {
        db.execute(u"UPDATE systemset SET f_value = 'false' WHERE id = ?"_s, {rowId_});
    } else {
        db.execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, 'false')"_s,
                   {newRowId_, kPhaseKey, kPhaseName});
    }
    db.execute(u"INSERT INTO monthtable (id, yf, qsdate) VALUES (?, ?, ?)"_s,
               {db::NextTableId(db, u"monthtable"_s), kOpenMonth, businessDate});
}

QString OpenMonthStart(db::Connection &db)
{
    // If several rows carry the month's name, the one with the lowest id counts.
    const std::optional<QVariant> start = db.queryValue(
        u"SELECT qsdate FROM monthtable WHERE yf = ? ORDER BY id"_s + db::ForUpdate(db.engine()), {kOpenMonth});
    return start ? db::TextOf(*start) : QString();
}

} // namespace kalvo::server::posting
