// 收款单 (money received from a partner into the accounts of its lines) and
// 付款单 (money paid to a partner out of them): one shape, told apart by the
// data below. A receipt may settle one receivable document (`ysdjid`), whose
// received amount `skje` follows the receipt's audit and reversal.

#include "common/system_subjects.h"
#include "server/posting/block_checks.h"
#include "server/posting/partner_movement.h"
#include "server/posting/posting_families.h"
#include "server/posting/subject_movement.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

struct MoneyKind {
    QString kind;
    double sign;                    // +1: money comes in (收款单); -1: money goes out (付款单)
    QString noLines;                // the audit's refusal of a document without lines
    QString subject;                // 应收款 or 应付款, which falls by the total
    QString reversalMissingPartner; // the reversal's refusal when the partner row is missing
};

// The partner and 应收款 or 应付款 by a total that is not 0; a customer's money spent moves too.
void BookPartner(Posting &posting, const MoneyKind &kind, double total)
{
    if (posting.isAudit())
        RequireReference(posting.header(), u"customerid", text::kEnterPartner);
    const QString &missingPartner = posting.isAudit() ? text::kPartnerMissing : kind.reversalMissingPartner;
    if (IsCustomer(PartnerBalanceMovement(posting, kind.sign * total, missingPartner)))
        posting.partner()->add(u"xfmoney", kind.sign * total * posting.direction());
    SubjectMovement(posting, kind.subject, -total, Decrease(total));
}

// The receipt's total moves the received amount of the document it settles, when that exists.
void SettleDocument(Posting &posting, double total)
{
    const Record &header = posting.header();
    if (Record *settled = posting.row(u"maincheck"_s, header.integer(u"ysdjid")))
        settled->add(u"skje", total * posting.direction());
}

void PostMoney(Posting &posting, const MoneyKind &kind)
{
    if (posting.isAudit())
        RequireLines(posting, kind.noLines);
    const double total = SubjectLineWalk(posting, kind.sign);
    if (total != 0)
        BookPartner(posting, kind, total);
    if (kind.sign > 0) {
        if (posting.isAudit())
            posting.header().set(u"sfmoney", total);
        SettleDocument(posting, total);
    }
}

KindBlocks MoneyKindBlocks(const MoneyKind &kind)
{
    const auto post = [kind](Posting &posting) { PostMoney(posting, kind); };
    return Kind(kind.kind, post, post, {kind.subject});
}

} // namespace

QList<KindBlocks> ReceiptPaymentKinds()
{
    return {MoneyKindBlocks(
                {u"收款单"_s, 1, text::kEnterReceivingAccount, subject::kReceivable, text::kPartnerUnitMissing}),
            MoneyKindBlocks({u"付款单"_s, -1, text::kEnterPaymentAccount, subject::kPayable, text::kPartnerMissing})};
}

} // namespace kalvo::server::posting
