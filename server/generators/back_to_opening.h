#pragma once
// What the year-end close and the system rebuild share: they run as the super
// user alone on the account set, in one transaction, empty the document and
// period tables and put the set back into its opening phase.

#include <QString>
#include <QStringList>
#include <functional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

class Tglasses;

// Runs `work` in one transaction while no other session uses the set, and keeps
// logins waiting until it ends. Refuses a set that another session has open
// ("其他用户正在使用本帐套，请稍后再试。"); "false" after a rollback. The
// methods that run alone are the super user's (common/iglasses_contract.h).
QString RunAlone(Tglasses &session, const std::function<QString(db::Connection &)> &work);
// RunAlone's gate and refusals without its transaction, for work that brings
// its own (a restore replaces the whole set).
QString RunAloneOutsideTransaction(Tglasses &session, const std::function<QString()> &work);

// The documents, their lines, the months, their history and the journal, in
// the order they are emptied.
const QStringList &DocumentAndPeriodTables();

// Deletes every row of the tables, in their order.
void EmptyTables(db::Connection &db, const QStringList &tables);

// Removes the row that ends the opening phase, so that the set is in it again.
void ReturnToOpeningPhase(db::Connection &db);

} // namespace kalvo::server
