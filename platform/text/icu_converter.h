#pragma once
// Text to and from the bytes of a code page, through ICU; the code pages of
// the text files (GB2312, GB18030) share it.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <unicode/ucnv.h>

namespace kalvo::text {

struct ConverterClose {
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// The converter of `name`; null when ICU does not know it.
Converter OpenConverter(const char *name);

// The bytes of `text` in `codePage` (an ICU converter name); nullopt when a
// character has no code there (nothing is replaced silently).
std::optional<QByteArray> EncodeCodePage(const char *codePage, const QString &text);

// The text of bytes in `codePage`; a byte sequence that is not valid there
// becomes U+FFFD.
QString DecodeCodePage(const char *codePage, const QByteArray &bytes);

} // namespace kalvo::text
