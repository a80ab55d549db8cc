#pragma once
// GB2312 text for the file formats that need it (archive names and titles,
// the older-data import).
//
// The bytes are those of the Simplified Chinese Windows code page (936), which
// the files of the older system were written with; encoding accepts only the
// characters of GB2312 itself, so every text written here is GB2312, and
// decoding accepts the whole of code page 936 (a superset).

#include <QByteArray>
#include <QString>
#include <optional>

namespace kalvo::text {

// The GB2312 bytes of `text`; nullopt when a character of it has no GB2312 code
// (nothing is replaced silently).
std::optional<QByteArray> EncodeGb2312(const QString &text);

// The text of GB2312 (or code page 936) bytes; a byte sequence that is not
// valid there becomes U+FFFD.
QString DecodeGb2312(const QByteArray &bytes);

} // namespace kalvo::text
