/*
 * Turns the id of one document into a header-only receipt draft. The entry right, the id and the
 * operator's scope are checked in that order; then the number is taken and the draft written, with
 * the id as its reference in `ysdjid`.
 */
#include "server/generators/receipt_draft.h"

#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/wire_number.h"
#include "server/generators/draft_documents.h"
#include "server/session/tglasses.h"
#include "server/writers/document_rights.h"
#include "server/writers/operator_scope.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

QString MakeskdQuery(Tglasses &session, const QStringList &args)
{
    if (!MayEnter(session, kind::kReceipt))
        return reply::kNoRight;
    const auto settled = ParseWireInteger(args[0]);
    if (!settled)
        return reply::kFalse;
    if (const QString refusal = OperatorScope::Of(session).documentRefusal(*settled); !refusal.isEmpty())
        return refusal;
    // Comes after the refusals above, so a refused call uses up no number.
    const QString number = DocumentNumberApart(session.db());
    const auto id = WriteDraft(session, {kind::kReceipt, number, u"ysdjid"_s, *settled, {}});
    return id ? reply::Id(*id) : reply::kFalse;
}

} // namespace kalvo::server
