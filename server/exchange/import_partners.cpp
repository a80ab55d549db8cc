/*
 * Merges partners and their case records by number, since incoming ids do not match those of the
 * local set. PartnerImport loads the local partners, then updates the known and appends the
 * unknown ones; when balances come from the head office, their openings also move the current
 * balances and the subjects. ImportCaseRecords() looks partners up in the local table, so partners
 * new in a package have to be imported before their records, or those records are passed over.
 */
#include "server/exchange/import_partners.h"

#include "common/system_subjects.h"
#include "platform/db/connection.h"
#include "server/exchange/import_rows.h"
#include "server/writers/balance_columns.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kCustomer = u"customer"_s;
const QString kCaseRecord = u"customerbl"_s;

// An opening balance and the current balance that moves with it.
struct Balance {
    QString opening;
    QString current;
};

// The order counts: TakeOpenings() passes the changes at 0 and 1 to MoveBooks() as receivable and
// payable.
const QList<Balance> kBalances = {{u"qcysmoney"_s, u"ysmoney"_s},
                                  {u"qcyfmoney"_s, u"yfmoney"_s},
                                  {u"qcxfmoney"_s, u"xfmoney"_s},
                                  {u"qcjf"_s, u"jf"_s}};

QStringList Currents()
{
    QStringList columns;
    for (const Balance &balance : kBalances)
        columns << balance.current;
    return columns;
}

QStringList AllBalances()
{
    QStringList columns = Currents();
    for (const Balance &balance : kBalances)
        columns << balance.opening;
    return columns;
}

// What the copy leaves alone: a known partner keeps his current balances (and
// every balance when they come from a branch); a new one gets an id of ours
// (and no balances from a branch).
QStringList KeptOnUpdate(PartnerBalances balances)
{
    return (balances == PartnerBalances::Cleared ? AllBalances() : Currents()) << u"id"_s;
}

QStringList KeptOnAppend(PartnerBalances balances)
{
    return (balances == PartnerBalances::Cleared ? AllBalances() : QStringList()) << u"id"_s;
}

// Both purchase dates known and the incoming one later.
bool BoughtLater(const db::Row &incoming, const db::Record &local)
{
    // The dates are compared as text, which follows time when both are written year first with
    // padded months and days. An equal date is not later.
    const QString theirs = IncomingText(incoming, u"pjrq");
    const QString ours = local.text(u"pjrq");
    return !theirs.isEmpty() && !ours.isEmpty() && theirs > ours;
}

// The receivable and payable openings move their subjects and the opening capital.
void MoveBooks(db::Connection &db, double receivable, double payable)
{
    // Capital takes the difference, which keeps the books level: a receivable of 300 and a payable
    // of 100 move capital by 200.
    for (const auto &[name, amount] :
         {std::pair{subject::kReceivable, receivable}, std::pair{subject::kPayable, payable},
          std::pair{subject::kOpeningCapital, receivable - payable}})
        if (amount != 0)
            MoveSubject(db, name, amount);
}

// A known partner takes the incoming openings: each current balance and the books move by the change.
void TakeOpenings(db::Connection &db, const db::Row &incoming, db::Record &local, const QList<double> &noted)
{
    QList<double> change;
    for (qsizetype i = 0; i < kBalances.size(); ++i) {
        const Balance &balance = kBalances[i];
        // noted holds the openings from before the copy, because update_ may already have
        // overwritten those in local. A column the package lacks falls back to noted and gives no
        // change.
        const double opening = incoming.has(balance.opening) ? incoming.number(balance.opening) : noted[i];
        change << opening - noted[i];
        local.set(balance.opening, opening);
    }
    if (std::all_of(change.begin(), change.end(), [](double c) { return c == 0; }))
        return;
    // Adding the change keeps the local movements: an opening going from 100 to 150 turns a
    // current balance of 80 into 130.
    for (qsizetype i = 0; i < kBalances.size(); ++i)
        local.add(kBalances[i].current, change[i]);
    MoveBooks(db, change[0], change[1]);
}

class PartnerImport
{
public:
    PartnerImport(db::Connection &db, const db::RowSet &incoming, PartnerBalances balances)
        : db_(db),
          incoming_(incoming),
          balances_(balances),
          update_(db, kCustomer, incoming, KeptOnUpdate(balances)),
          append_(db, kCustomer, incoming, KeptOnAppend(balances))
    {
        locals_ = db::Record::FromRows(kCustomer, db.query(u"SELECT * FROM customer ORDER BY id"_s));
        // Walked backwards so that the lowest id is inserted last and wins where local partners
        // share a number.
        for (qsizetype i = locals_.size() - 1; i >= 0; --i)
            byNumber_.insert(MatchKey(locals_[i].text(u"number")), i);
    }

    void run()
    {
        // The distinct new numbers are counted first to size the id block. When a new number comes
        // twice, the first row appends the partner and the second finds him in byNumber_ and
        // updates him, so one id is enough.
        QSet<QString> fresh;
        for (const db::Row &row : incoming_)
            if (!byNumber_.contains(MatchKey(IncomingText(row, u"number"))))
                fresh.insert(MatchKey(IncomingText(row, u"number")));
        IdBlock ids(db_, kCustomer, fresh.size());
        for (const db::Row &row : incoming_) {
            const auto known = byNumber_.constFind(MatchKey(IncomingText(row, u"number")));
            if (known != byNumber_.constEnd())
                update(row, locals_[*known]);
            else
                append(row, ids.next());
        }
    }

private:
    void update(const db::Row &row, db::Record &local)
    {
        // Must be read before update_ runs, which can replace the openings when they come from the
        // head office.
        QList<double> noted;
        for (const Balance &balance : kBalances)
            noted << local.number(balance.opening);
        // An older or undated incoming row leaves the partner's other columns alone, though
        // openings from the head office are still taken below.
        if (BoughtLater(row, local))
            update_.apply(row, local);
        if (balances_ == PartnerBalances::FromHeadOffice)
            TakeOpenings(db_, row, local, noted);
        local.store(db_);
    }

    void append(const db::Row &row, qint64 id)
    {
        db::Record local = append_.newRecord(row);
        local.set(u"id", id);
        for (const Balance &balance : kBalances) {
            // append_ does not copy openings in this case; they are set to 0 here, and the current
            // balances follow to 0.
            if (balances_ == PartnerBalances::Cleared)
                local.set(balance.opening, 0.0);
            // A new partner has no local movements yet, so his current balance equals his opening,
            // whatever current balance the file carried.
            local.set(balance.current, local.number(balance.opening));
        }
        local.store(db_);
        if (balances_ == PartnerBalances::FromHeadOffice)
            MoveBooks(db_, local.number(u"qcysmoney"), local.number(u"qcyfmoney"));
        // Registered at once, so that a later row of the same number updates this partner.
        locals_.append(local);
        byNumber_.insert(MatchKey(local.text(u"number")), locals_.size() - 1);
    }

    db::Connection &db_;
    const db::RowSet &incoming_;
    PartnerBalances balances_;
    ColumnCopy update_;
    ColumnCopy append_;
    QList<db::Record> locals_;
    QHash<QString, qsizetype> byNumber_;
};

struct LocalPartner {
    qint64 id;
    QString number;
    QString name;
};

QString PairKey(const QString &number, const QString &date)
{
    // The separator keeps the two parts apart: without it, number 12 with date 3 and number 1 with
    // date 23 would make one key.
    return MatchKey(number) + QChar(u'\x1f') + MatchKey(date);
}

} // namespace

void ImportPartners(db::Connection &db, const db::RowSet &incoming, PartnerBalances balances)
{
    PartnerImport(db, incoming, balances).run();
}

void ImportCaseRecords(db::Connection &db, const db::RowSet &incoming)
{
    QHash<QString, LocalPartner> partners;
    // Descending ids leave the lowest id for a shared number, which is the partner that
    // PartnerImport picks too.
    for (const db::Row &row : db.query(u"SELECT id, number, name FROM customer ORDER BY id DESC"_s))
        partners.insert(MatchKey(row.text(1)), {row.integer(0), row.text(1), row.text(2)});
    QSet<QString> pairs;
    for (const db::Row &row : db.query(u"SELECT number, jcrq FROM customerbl"_s))
        pairs.insert(PairKey(row.text(0), row.text(1)));

    // The rows are chosen before anything is written, so the id block below can be asked for their
    // exact count.
    QList<std::pair<qsizetype, LocalPartner>> taken;
    for (const db::Row &row : incoming) {
        const QString pair = PairKey(IncomingText(row, u"number"), IncomingText(row, u"jcrq"));
        const auto partner = partners.constFind(MatchKey(IncomingText(row, u"number")));
        if (pairs.contains(pair) || partner == partners.constEnd())
            continue;
        // Noted at once, so a pair repeated within the package is skipped like one already stored.
        pairs.insert(pair);
        taken.append({row.index(), *partner});
    }
    const ColumnCopy copy(db, kCaseRecord, incoming, {u"id"_s});
    IdBlock ids(db, kCaseRecord, taken.size());
    for (const auto &[index, partner] : taken) {
        db::Record record = copy.newRecord(incoming[index]);
        record.set(u"id", ids.next());
        // Id, number and name come together from the local partner, so the record agrees with him
        // even where the incoming row writes them differently.
        record.set(u"customerid", partner.id);
        record.set(u"number", partner.number);
        record.set(u"name", partner.name);
        record.store(db);
    }
}

} // namespace kalvo::server
