#pragma once
// The posted kinds: for each, its audit block and its reversal block, and
// the data the frame needs around them (the right, the replies of a failed
// commit, the reversal's month-start refusal). A family
// of kinds adds itself as a list of entries (see posting_families.h); kinds
// of one shape share a block and differ in the data the block captures.

#include "common/replies.h"
#include "server/posting/posting.h"
#include "server/posting/posting_texts.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace kalvo::server::posting {

// The kind's own steps; the frame then flags the audit, or removes the journal and writes the red copy.
using Block = std::function<void(Posting &)>;

struct KindBlocks {
    QStringList kinds; // the stored kinds these blocks serve; a caller may name any of them
    Block audit;
    Block reversal;
    QStringList subjects;                     // the subjects the blocks find by name, read together
    QString rightName;                        // the audit right, which a reversal needs too
    QString auditFailure = reply::kFailed;    // the reply when the audit's commit fails
    QString reversalFailure = reply::kFailed; // the reply when the reversal's commit fails
    QString reversalDateRefusal = text::kReversalBeforeMonthStart;

    bool serves(const QString &kind) const { return kinds.contains(kind); }
    const Block &block(Operation operation) const { return operation == Operation::Audit ? audit : reversal; }
    const QString &failure(Operation operation) const
    {
        return operation == Operation::Audit ? auditFailure : reversalFailure;
    }
};

// One kind with its blocks and the subjects they name, and the right kind + "审核权限".
KindBlocks Kind(const QString &kind, Block audit, Block reversal, const QStringList &subjects);

// Every posted kind.
const QList<KindBlocks> &PostingCatalogue();
// The entry that serves the stored kind, or nullptr (orders, templates, unknown kinds).
const KindBlocks *FindKind(const QString &kind);

} // namespace kalvo::server::posting
