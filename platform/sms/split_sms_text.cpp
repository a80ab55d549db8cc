/*
 * Cuts a text by code points, so a character outside the BMP, two UTF-16 units long, is never
 * split between parts.
 */
#include "platform/sms/split_sms_text.h"

namespace kalvo::sms {
namespace {

constexpr qsizetype kSinglePartBelow = 70;
constexpr qsizetype kPart = 67;
constexpr qsizetype kLastPartAtMost = 68;

} // namespace

QStringList SplitSmsText(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    // Without this return, 69 characters would be cut into 67 + 2, and an empty text would give no
    // part instead of one empty part.
    if (characters.size() < kSinglePartBelow)
        return {text};
    QStringList parts;
    qsizetype at = 0;
    while (at < characters.size()) {
        const qsizetype left = characters.size() - at;
        const qsizetype length = left <= kLastPartAtMost ? left : kPart;
        parts << QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData() + at), length);
        at += length;
    }
    return parts;
}

} // namespace kalvo::sms
