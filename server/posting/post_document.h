#pragma once
// Tglasses.PostDocument: audits ("审核") or reverses ("反冲") one stored
// document and answers one text: "true"; a question (the opening phase, a
// customer's receivable limit) that the client answers by repeating the call
// with "yes"; a refusal; or a failure text. Everything runs in one write
// transaction on the session's account set: the checks of the document's
// kind, the operator's right, the opening phase, the document's state and the
// open month; the kind's block with its movements; the flags or the red copy;
// the end of the opening phase. A refusal or failure leaves nothing behind.

#include "server/posting/posting.h"

#include <QString>

namespace kalvo::server::posting {

struct PostRequest {
    QString kind;           // the kind the caller names; it must agree with the stored one
    qint64 id = 0;          // `maincheck.id`
    QString operation;      // "审核" or "反冲"
    bool confirmed = false; // "yes": the repeat of a call that was answered with a question
    QString operatorName;   // written to `runner` by an audit
    QString workDate;       // the start of the first month
};

QString PostDocument(PostingSession &session, const PostRequest &request);

} // namespace kalvo::server::posting
