#pragma once
// What a client is told of a failure of the data layer.

#include "platform/db/db_error.h"

namespace kalvo::db {

// What a client is told of a failure of `kind`: what happened and that
// nothing was saved, in the user's words, never the engine's.
QString FailureText(ErrorKind kind);
// Whether `text` is one of those texts.
bool IsFailureText(const QString &text);

} // namespace kalvo::db
