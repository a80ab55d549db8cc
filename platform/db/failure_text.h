#pragma once
// What a client is told of a failure of the data layer.

#include "platform/db/db_error.h"

namespace kalvo::db {

// What happened in a failure of `kind`, in the user's words ("服务器的磁盘已满或无法写入").
QString FailureReason(ErrorKind kind);
// What a client is told of a failure of `kind`: what happened and that
// nothing was saved, in the user's words, never the engine's.
QString FailureText(ErrorKind kind);
// Whether `text` is one of those texts.
bool IsFailureText(const QString &text);

} // namespace kalvo::db
