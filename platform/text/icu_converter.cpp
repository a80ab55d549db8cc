/*
 * Converts whole strings through an ICU converter opened for each call, so no converter state is
 * shared between calls or threads. Encoding is strict and fails as a whole, while decoding always
 * gives a text, with U+FFFD in place of what cannot be read.
 */
#include "platform/text/icu_converter.h"

#include <unicode/ucnv_err.h>

namespace kalvo::text {

Converter OpenConverter(const char *name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

std::optional<QByteArray> EncodeCodePage(const char *codePage, const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    const Converter converter = OpenConverter(codePage);
    if (!converter)
        return std::nullopt;
    // ICU functions do nothing once status holds a failure, so one check after the conversion also
    // covers setting the callback.
    UErrorCode status = U_ZERO_ERROR;
    // ICU substitutes unmappable characters by default; stopping turns them into an error instead.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Room for the worst case: the macro gives (length + 10) * the largest character size, so 2
    // units at 2 bytes each reserve 24 bytes.
    QByteArray bytes(UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(converter.get())),
                     Qt::Uninitialized);
    const int32_t length =
        ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                        reinterpret_cast<const UChar *>(text.utf16()), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    bytes.truncate(length);
    return bytes;
}

QString DecodeCodePage(const char *codePage, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const Converter converter = OpenConverter(codePage);
    // Keeps the contract of always giving a text: one U+FFFD for each byte.
    if (!converter)
        return QString(bytes.size(), QChar::ReplacementCharacter);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    // One UTF-16 unit per byte is enough: a four-byte GB18030 code needs at most two. A result
    // that fills the buffer exactly only raises ICU's "not terminated" warning, which U_FAILURE
    // does not count.
    QString text(bytes.size(), Qt::Uninitialized);
    const int32_t length =
        ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()), static_cast<int32_t>(text.size()),
                      bytes.constData(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return QString(bytes.size(), QChar::ReplacementCharacter);
    text.truncate(length);
    return text;
}

} // namespace kalvo::text
