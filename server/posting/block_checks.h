#pragma once
// The checks a block makes of a document before it moves anything.

#include "server/posting/posting.h"
#include "server/transaction/refusal.h"

namespace kalvo::server::posting {

// Refuses with `message` when the header's reference column names nothing.
inline void RequireReference(const Record &header, QStringView column, const QString &message)
{
    if (header.isEmptyReference(column))
        Refuse(message);
}

// Refuses with `message` a document without lines.
inline void RequireLines(const Posting &posting, const QString &message)
{
    if (posting.lines().isEmpty())
        Refuse(message);
}

} // namespace kalvo::server::posting
