/*
 * Ties the ICU converter name to the shared code page functions, so both directions use the same
 * table.
 */
#include "platform/text/gb18030.h"

#include "platform/text/icu_converter.h"

namespace kalvo::text {
namespace {

constexpr const char *kGb18030 = "GB18030";

} // namespace

std::optional<QByteArray> EncodeGb18030(const QString &text)
{
    return EncodeCodePage(kGb18030, text);
}

QString DecodeGb18030(const QByteArray &bytes)
{
    return DecodeCodePage(kGb18030, bytes);
}

} // namespace kalvo::text
