/*
 * Builds the ledger of one finance subject or of a subject class: an opening balance, then the
 * period's movements with the balance after them. SubjectLedger turns the key into a condition
 * that its three amount queries share, so the opening and the movements cover the same subjects.
 * All the reads go through one data set in turn, and the movements come last because their rows
 * are used directly.
 */
#include "client/query/drill/subject_ledger.h"

#include "client/query/drill/row_values.h"
#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Joins the three tables; each query that uses it must have subchange, maincheck and subject in
// its from list.
const QString kMovements = u"subchange.checkid=maincheck.id and subchange.subjectid=subject.id"_s;

// The name of the subject a key names; empty for a class key.
QString SubjectName(ClientDataSet &set, const QString &key)
{
    const std::optional<qint64> id = WholeKey(key);
    if (!id)
        return {};
    set.open(u"select name from subject where id="_s + QString::number(*id));
    // An id without a subject gives an empty name, not an error.
    return set.rows().isEmpty() ? QString() : set.rows().first().text(0);
}

} // namespace

std::optional<QString> SubjectCondition(const QString &key)
{
    if (key.contains(u"类别")) {
        // Drops the two characters "类别", so "类别/A" becomes "/A". That matches "/A" and "/A/B", but
        // not "/AB".
        const QString path = key.mid(2);
        return u"(subject.class=%1 or subject.class like %2)"_s.arg(SqlText(path), SqlText(path + u"/%"_s));
    }
    const std::optional<qint64> id = WholeKey(key);
    if (!id)
        return std::nullopt;
    return u"subject.id="_s + QString::number(*id);
}

// `movements` must come sorted by date and document, as SubjectLedger reads them, since each
// balance builds on the rows before it.
QList<QVariantList> SubjectLedgerRows(const db::RowSet &movements, double opening)
{
    QList<QVariantList> rows;
    rows.reserve(movements.size());
    double balance = opening;
    for (const db::Row &movement : movements) {
        rows << RunningBalanceRow(movement, {u"subjectname"_s, u"description"_s}, movement.number(u"zjmoney"),
                                  movement.number(u"jsmoney"), balance);
    }
    return rows;
}

Ledger SubjectLedger(ClientDataSet &set, const QString &key, const LedgerPeriod &period)
{
    const std::optional<QString> subjects = SubjectCondition(key);
    // A key that names no subject ends here with an empty ledger, before anything is read.
    if (!subjects)
        return {};
    const double stored = ReadSums(set, u"select sum(qcmoney) from subject where "_s + *subjects, 1)[0];
    const QList<double> earlier = ReadSums(set,
                                           u"select sum(subchange.zjmoney),sum(subchange.jsmoney) from "
                                           u"subchange,maincheck,subject where "_s +
                                               kMovements + u" and "_s + BeforePeriod(period) + u" and "_s + *subjects,
                                           2);
    // 100 stored, 30 of earlier increases and 50 of decreases open the ledger at 80.
    const double opening = stored + earlier[0] - earlier[1];
    // Runs a query of its own on `set`, so it has to come before the movements are opened.
    const QString name = SubjectName(set, key);
    Ledger ledger;
    ledger.conditions = {{u"费用名称"_s, name},
                         {u"其它收入名称"_s, name},
                         {u"固定资产名称"_s, name},
                         {u"科目全名"_s, name},
                         {u"此前余额"_s, BalanceText(opening)}};
    ledger.conditions += PeriodContents(period);
    // The aliases and field names here are the ones SubjectLedgerRows asks for.
    set.open(u"select maincheck.id as id,maincheck.rq,maincheck.djtype,subject.name as subjectname,maincheck.number,"
             u"maincheck.description,subchange.zjmoney,subchange.jsmoney from maincheck,subchange,subject where "_s +
             kMovements + u" and "_s + InPeriod(period) + u" and "_s + *subjects +
             u" order by maincheck.rq,maincheck.id"_s);
    ledger.rows = SubjectLedgerRows(set.rows(), opening);
    return ledger;
}

} // namespace kalvo::client
