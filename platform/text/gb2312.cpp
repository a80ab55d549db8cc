#include "platform/text/gb2312.h"

#include "platform/text/icu_converter.h"

namespace kalvo::text {
namespace {

// "GBK" is code page 936 in ICU; its "GB2312" is an IBM table whose mapping of
// a few symbols differs from Windows, so it only tells which codes GB2312 has.
constexpr const char *kCodePage936 = "GBK";
constexpr const char *kGb2312Table = "GB2312";

bool IsPrivateUse(UChar32 c)
{
    return c >= 0xE000 && c <= 0xF8FF;
}

// True when the two bytes at `pair` are a code that GB2312 assigns: rows 1 to 9
// and 16 to 87, and a character there (not one of the empty or user cells,
// which the table maps to private use).
bool IsGb2312Code(UConverter *table, const char *pair)
{
    const auto lead = static_cast<unsigned char>(pair[0]);
    const auto trail = static_cast<unsigned char>(pair[1]);
    if (lead < 0xA1 || lead > 0xF7 || (lead >= 0xAA && lead <= 0xAF) || trail < 0xA1 || trail > 0xFE)
        return false;
    UChar decoded[2];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(table);
    const int32_t length = ucnv_toUChars(table, decoded, 2, pair, 2, &status);
    return U_SUCCESS(status) && length == 1 && decoded[0] != 0xFFFD && !IsPrivateUse(decoded[0]);
}

// True when every byte sequence of `bytes` is ASCII or an assigned GB2312 code.
bool IsGb2312(const QByteArray &bytes)
{
    const Converter table = OpenConverter(kGb2312Table);
    if (!table)
        return false;
    for (qsizetype i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 >= bytes.size() || !IsGb2312Code(table.get(), bytes.constData() + i))
            return false;
        i += 2;
    }
    return true;
}

} // namespace

std::optional<QByteArray> EncodeGb2312(const QString &text)
{
    std::optional<QByteArray> bytes = EncodeCodePage(kCodePage936, text);
    if (bytes && !IsGb2312(*bytes))
        return std::nullopt;
    return bytes;
}

QString DecodeGb2312(const QByteArray &bytes)
{
    return DecodeCodePage(kCodePage936, bytes);
}

} // namespace kalvo::text
