// 应收款减少单, 应收款增加单, 应付款增加单 and 应付款减少单: what a partner
// owes or is owed changes against expense or income items, without money
// moving. One shape: each line's item rises by its amount; 应收款 or 应付款
// and the partner move by the lines' total T, by the signs of the table.

#include "common/system_subjects.h"
#include "server/posting/block_checks.h"
#include "server/posting/partner_movement.h"
#include "server/posting/posting_families.h"
#include "server/posting/subject_movement.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

struct AdjustmentKind {
    QString kind;
    QString noLines;        // the audit's refusal of a document without lines
    QString subject;        // 应收款 or 应付款
    double subjectSign;     // the subject's change: +T or -T
    double owedSign;        // the partner is owed T more (+1: a supplier's yfmoney rises) or owes T more (-1)
    QString missingPartner; // the refusal when the partner row is missing, on audit and reversal
};

void PostAdjustment(Posting &posting, const AdjustmentKind &kind)
{
    if (posting.isAudit())
        RequireLines(posting, kind.noLines);
    const double total = SubjectLineWalk(posting, 1);
    if (total == 0 || !posting.subject(kind.subject))
        return;
    SubjectMovement(posting, kind.subject, kind.subjectSign * total, Toward(kind.subjectSign, total));
    if (posting.isAudit())
        RequireReference(posting.header(), u"customerid", text::kEnterPartner);
    PartnerBalanceMovement(posting, kind.owedSign, total, kind.missingPartner);
}

KindBlocks AdjustmentKindBlocks(const AdjustmentKind &kind)
{
    const auto post = [kind](Posting &posting) { PostAdjustment(posting, kind); };
    return Kind(kind.kind, post, post, {kind.subject});
}

} // namespace

QList<KindBlocks> AdjustmentKinds()
{
    const QList<AdjustmentKind> kinds = {
        {u"应收款减少单"_s, text::kEnterExpenseItems, subject::kReceivable, -1, 1, text::kPartnerUnitMissing},
        {u"应收款增加单"_s, text::kEnterIncomeItems, subject::kReceivable, 1, -1, text::kPartnerUnitMissing},
        {u"应付款增加单"_s, text::kEnterExpenseItems, subject::kPayable, 1, 1, text::kPartnerUnitMissing},
        {u"应付款减少单"_s, text::kEnterIncomeItems, subject::kPayable, -1, -1, text::kPartnerMissing},
    };
    QList<KindBlocks> blocks;
    for (const AdjustmentKind &kind : kinds)
        blocks << AdjustmentKindBlocks(kind);
    return blocks;
}

} // namespace kalvo::server::posting
