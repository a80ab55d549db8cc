#pragma once
// The opening phase of an account set and its open month. The phase is on
// while the settings row "期初建帐" / "是否为期初建帐阶段" is missing or holds
// "true"; the first audit that commits in it ends it and opens the first
// month ("本月", starting on that call's business date), in the audit's own
// transaction. Two first audits at once open one month: the second waits for
// the first and then finds the phase over.

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server::posting {

class OpeningPhase
{
public:
    static OpeningPhase Read(db::Connection &db);
    bool isOn() const { return on_; }
    // Holds the phase for the rest of the transaction and answers it as it is now.
    OpeningPhase hold(db::Connection &db) const;
    // Ends the phase (writing "false", creating the row when missing) and appends the open month.
    void end(db::Connection &db, const QString &businessDate) const;

private:
    static OpeningPhase Read(db::Connection &db, bool lock);

    qint64 rowId_ = 0;    // the settings row; 0 when missing
    qint64 newRowId_ = 0; // the id held for a missing row
    bool on_ = true;
};

// The start date of the open month, or "" when there is none; the month's row is held for the
// rest of the transaction.
QString OpenMonthStart(db::Connection &db);

} // namespace kalvo::server::posting
