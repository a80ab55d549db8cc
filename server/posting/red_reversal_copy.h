#pragma once
// The end of every reversal: the audit's journal rows go, the document is
// flagged reversed, and a red copy of its header and lines stays behind.

#include "server/posting/posting.h"

namespace kalvo::server::posting {

// Deletes the document's journal rows.
void RemoveJournal(Posting &posting);

// Flags the header reversed (`ifrollback` "true") and appends a copy of the header and of every
// line with new ids. The copy carries the original's values unchanged (amounts keep their sign;
// red is the flag and the description "红字反冲【" + rq + "】的【" + the document's own kind + "】").
void RedReversalCopy(Posting &posting);

} // namespace kalvo::server::posting
