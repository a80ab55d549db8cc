/*
 * Splits a document's total into a part left open with the partner and a part settled at once, and
 * posts each part that is not 0. The open part moves the partner and the settlement subject by the
 * same amount, so the two stay in step.
 */
#include "server/posting/partner_settlement.h"

#include "common/system_subjects.h"
#include "server/posting/block_checks.h"
#include "server/posting/partner_movement.h"
#include "server/posting/posting_texts.h"

namespace kalvo::server::posting {

const QString &SettlementSubject(SettlementForm form)
{
    return form == SettlementForm::Paying ? subject::kPayable : subject::kReceivable;
}

void PartnerSettlement(Posting &posting, SettlementForm form, double total, JournalRule owedJournal)
{
    const bool paying = form == SettlementForm::Paying;
    const double settled = posting.header().number(u"sfmoney");
    if (settled != total) {
        // A total of 100 with 30 settled leaves 70 owed; with 120 settled it leaves -20, which
        // moves both balances the other way.
        const double owed = total - settled;
        if (posting.isAudit())
            RequireReference(posting.header(), u"customerid", text::kEnterPartner);
        PartnerBalanceMovement(posting, paying ? 1.0 : -1.0, owed, text::kPartnerMissing);
        SubjectMovement(posting, SettlementSubject(form), owed, owedJournal(owed));
    }
    if (settled == 0)
        return;
    if (paying)
        AccountMovement(posting, -settled, Decrease(settled), text::kEnterPaymentAccount);
    else
        AccountMovement(posting, settled, Increase(settled), text::kEnterReceivingAccount);
}

} // namespace kalvo::server::posting
