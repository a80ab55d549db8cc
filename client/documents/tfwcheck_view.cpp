// The view page of the entry window: red reversal of the shown document and
// paging through the audited documents; and the receipt for an order's partner.

#include "client/documents/audit_exchange.h"
#include "client/documents/stored_document_steps.h"
#include "client/documents/tfwcheck.h"

#include "client/shell/client_context.h"
#include "client/core/document_doors.h"
#include "client/shell/window_door.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

// Has the server reverse the shown document after the right, the rollback flag and two questions
// have let it through. Orders are not reversed. The flag comes from the header as it was loaded,
// so the server's answer still decides.
void TFwcheck::reverseDocument()
{
    if (document_.entryKind().order || !canvas_)
        return;
    if (!context_.HasRight(AuditRightName(document_.kind()), true))
        return;
    if (document_.header().text(u"ifrollback") == reply::kTrue) {
        ui::ShowMessage(u"此单据已经被冲帐，不能再进行反冲。"_s);
        return;
    }
    if (!ui::AskYesNo(u"红字反冲将反算此张单据，是否真的反冲？"_s) || !ui::AskYesNo(u"请再次确认是否真的反冲？"_s))
        return;
    const QString answer =
        context_.data().call(u"shcheck"_s, {document_.kind(), QString::number(document_.id()), u"反冲"_s, QString()});
    // Any answer but true is shown as the reason, and the window stays open with the document
    // unchanged on screen.
    if (answer != reply::kTrue) {
        ui::ShowMessage(answer);
        return;
    }
    ShowReversalDone(context_.data(), document_.id());
    changed_ = true;
    accept();
}

void TFwcheck::showPreviousDocument()
{
    // The largest id below the shown one is its nearest neighbour: with audited ids 3, 7 and 12
    // and 7 on screen, this finds 3 and the next page finds 12.
    pageTo(u"select max(id) from maincheck where ifcheck='true' and id<"_s);
}

void TFwcheck::showNextDocument()
{
    pageTo(u"select min(id) from maincheck where ifcheck='true' and id>"_s);
}

// The audited document that `query` finds beside the shown one, of whatever kind.
void TFwcheck::pageTo(const QString &query)
{
    panel_->setFocus();
    if (!canvas_)
        return;
    const db::RowSet found = context_.data().open(DataSetProvider1, query + QString::number(document_.id()));
    // min and max return a row even when nothing matches, with a null in it; the failed parse then
    // ends the paging at either end of the list.
    const auto id = found.isEmpty() ? std::nullopt : ParseWireInteger(found.first().text(0));
    if (!id)
        return;
    document_.setId(*id);
    rebuild(u"查看"_s);
}

// Opens a new receipt for the partner of the shown document. The "key=value" items are the form
// applyPresets reads, so the key names must match there.
void TFwcheck::enterReceipt()
{
    if (!context_.HasRight(u"收款单录入权限"_s, true))
        return;
    Open<DocumentEditor>(context_, {.entryName = EntryNameOf(kind::kReceipt),
                                    .action = u"添加"_s,
                                    .presetValues = {u"customerid="_s + document_.header().text(u"customerid"),
                                                     u"agentid="_s + document_.header().text(u"agentid")}});
}

} // namespace kalvo::client
