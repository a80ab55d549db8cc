/*
 * Joins the lists of the posting families into one catalogue and looks entries up in it by stored
 * kind.
 */
#include "server/posting/kind_catalogue.h"

#include "common/document_kinds.h"
#include "server/posting/posting_families.h"

namespace kalvo::server::posting {

KindBlocks Kind(const QString &kind, Block audit, Block reversal, const QStringList &subjects)
{
    // The failure replies and the month-start refusal keep the defaults of KindBlocks.
    KindBlocks blocks;
    blocks.kinds = {kind};
    blocks.audit = std::move(audit);
    blocks.reversal = std::move(reversal);
    blocks.subjects = subjects;
    blocks.rightName = KindNamed(kind).auditRight();
    return blocks;
}

const QList<KindBlocks> &PostingCatalogue()
{
    // Built on the first call and unchanged afterwards, so the pointers FindKind hands out stay
    // valid.
    static const QList<KindBlocks> catalogue = PurchaseKinds() + SalesKinds() + ReceiptPaymentKinds() + VoucherKinds() +
                                               AdjustmentKinds() + TransferKinds() + LossGiftKinds() +
                                               RevaluationAssemblyKinds() + LendingKinds() + MoneyDocumentKinds();
    return catalogue;
}

const KindBlocks *FindKind(const QString &kind)
{
    // The first entry that serves the kind wins, so family order would decide between duplicates.
    for (const KindBlocks &blocks : PostingCatalogue()) {
        if (blocks.serves(kind))
            return &blocks;
    }
    return nullptr;
}

} // namespace kalvo::server::posting
