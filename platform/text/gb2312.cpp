#include "platform/text/gb2312.h"

#include <memory>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace kalvo::text {
namespace {

struct ConverterClose {
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// "GBK" is code page 936 in ICU; its "GB2312" is an IBM table whose mapping of
// a few symbols differs from Windows, so it only tells which codes GB2312 has.
constexpr const char *kCodePage936 = "GBK";
constexpr const char *kGb2312Table = "GB2312";

Converter Open(const char *name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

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
    const Converter table = Open(kGb2312Table);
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
    if (text.isEmpty())
        return QByteArray();
    const Converter converter = Open(kCodePage936);
    if (!converter)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    const int32_t length = ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                           reinterpret_cast<const UChar *>(text.utf16()),
                                           static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    bytes.truncate(length);
    if (!IsGb2312(bytes))
        return std::nullopt;
    return bytes;
}

QString DecodeGb2312(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const Converter converter = Open(kCodePage936);
    if (!converter)
        return QString(bytes.size(), QChar::ReplacementCharacter);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    QString text(bytes.size(), Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()),
                                         static_cast<int32_t>(text.size()), bytes.constData(),
                                         static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return QString(bytes.size(), QChar::ReplacementCharacter);
    text.truncate(length);
    return text;
}

} // namespace kalvo::text
