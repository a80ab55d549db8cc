#pragma once
// GB18030 text for the files whose names and contents may hold any Chinese
// name (the custom-condition files): the same bytes as GB2312 for every GB2312
// text, and a code for every other character ("王堃").

#include <QByteArray>
#include <QString>
#include <optional>

namespace kalvo::text {

// The GB18030 bytes of `text`; nullopt only for a text that is not valid
// UTF-16 (a lone surrogate).
std::optional<QByteArray> EncodeGb18030(const QString &text);

// The text of GB18030 bytes; a byte sequence that is not valid there becomes
// U+FFFD.
QString DecodeGb18030(const QByteArray &bytes);

} // namespace kalvo::text
