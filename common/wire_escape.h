#pragma once
// Escaping of items inside the record and list formats. The characters that
// the separators are made of ("%", "|", "^", "=", "&") are written as "%25",
// "%7C", "%5E", "%3D" and "%26", so no escaped text contains a separator
// character and any text round-trips. Text without them is unchanged.

#include <QString>

namespace kalvo {

QString EncodeWireItem(const QString &text);
// Decodes exactly the five escapes above (hex digits in either case); every
// other "%" stays as it is, so plain text from older senders reads unchanged.
QString DecodeWireItem(const QString &text);

} // namespace kalvo
