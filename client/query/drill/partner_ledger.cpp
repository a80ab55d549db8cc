/*
 * Builds a partner's ledger from maincheck in two reads: first the balance before the period, then
 * the period's documents by date. PartnerLedger runs both through one ClientDataSet, so the
 * opening figure is taken out before the documents are opened. That one figure goes into the
 * condition texts and also starts the running balance, which keeps the two in agreement.
 */
#include "client/query/drill/partner_ledger.h"

#include "client/query/drill/detail_kind.h"
#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "common/partner_classes.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The kinds that always belong in the ledger, settled on the spot or not.
// The kinds listed even where a document left the balance as it was: the goods
// documents settled with a partner, receipts and payments.
QString PartnerKinds()
{
    // Receipts and payments are named outright, so the list is never empty and "in (...)" stays
    // valid SQL. A name the loop adds again would do no harm there.
    QStringList names{SqlText(kind::kReceipt), SqlText(kind::kPayment)};
    for (const DocumentKind &kind : DocumentKinds())
        if (kind.settlement != Settlement::None)
            names << SqlText(kind.name);
    return names.join(u',');
}

QString OfPartner(const Partner &partner)
{
    return u"maincheck.customerid="_s + QString::number(partner.id);
}

} // namespace

std::optional<Partner> ReadPartner(ClientDataSet &set, qint64 id)
{
    set.open(u"select name,class,qcysmoney,qcyfmoney from customer where id="_s + QString::number(id));
    if (set.rows().isEmpty())
        return std::nullopt;
    const db::Row row = set.rows().first();
    const QString partnerClass = row.text(u"class");
    return Partner{id,
                   row.text(u"name"),
                   partnerClass,
                   IsCustomer(PartnerClassOf(partnerClass)),
                   row.number(u"qcysmoney"),
                   row.number(u"qcyfmoney")};
}

double PartnerOpening(ClientDataSet &set, const Partner &partner, const LedgerPeriod &period)
{
    const QList<double> earlier =
        ReadSums(set,
                 u"select sum(maincheck.increase),sum(maincheck.decrease) from maincheck where "_s +
                     CountedDocuments() + u" and "_s + OfPartner(partner) + u" and "_s + BeforePeriod(period),
                 2);
    // Only the opening amount of the partner's own side counts. With 100 stored, earlier increases
    // of 50 and decreases of 30, the result is 100 + 50 - 30 = 120.
    const double stored = partner.customer ? partner.openingReceivable : partner.openingPayable;
    return stored + earlier[0] - earlier[1];
}

ConditionContents PartnerContents(const Partner &partner, double opening, const LedgerPeriod &period)
{
    const QString balance = BalanceText(opening);
    return ConditionContents{
               {u"往来客商"_s, partner.name}, {u"此前应收余额"_s, balance}, {u"此前应付余额"_s, balance}} +
           PeriodContents(period);
}

QList<QVariantList> PartnerLedgerRows(const db::RowSet &documents, double opening, bool showZeroBalances)
{
    QList<QVariantList> rows;
    double balance = opening;
    for (const db::Row &document : documents) {
        double increase = document.number(u"increase"), decrease = document.number(u"decrease");
        if (increase == 0 && decrease == 0) {
            // Leaving the document out does not shift the later balances, since it has no increase
            // or decrease to carry forward.
            if (!showZeroBalances)
                continue;
            // A deal of 80 with 80 paid gives 80 on both sides, and the two cancel out.
            increase = document.number(u"cjmoney");
            decrease = document.number(u"sfmoney");
            if (KindNamed(document.text(u"djtype")).returns)
                std::swap(increase, decrease);
        }
        rows << RunningBalanceRow(document, {u"description"_s}, increase, decrease, balance);
    }
    return rows;
}

Ledger PartnerLedger(ClientDataSet &set, const Partner &partner, const LedgerPeriod &period, bool showZeroBalances)
{
    const double opening = PartnerOpening(set, partner, period);
    // The brackets hold the "or" tests together, as "and" binds tighter. A document of an unlisted
    // kind still appears if it moved the balance, in step with PartnerOpening, which sums without
    // regard to kind. The id settles the order within a date.
    set.open(u"select id,rq,djtype,number,description,increase,decrease,cjmoney,sfmoney from maincheck where "
             u"(djtype in ("_s +
             PartnerKinds() + u") or increase<>0 or decrease<>0) and "_s + OfPartner(partner) + u" and "_s +
             InPeriod(period) + u" and "_s + CountedDocuments() + u" order by maincheck.rq,maincheck.id"_s);
    return {PartnerContents(partner, opening, period), PartnerLedgerRows(set.rows(), opening, showZeroBalances)};
}

} // namespace kalvo::client
