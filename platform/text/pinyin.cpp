/*
 * Builds the search spelling one code point at a time: ASCII letters and digits are kept, and Han
 * characters go through one process-wide ICU transliterator. If that cannot be created, Han
 * characters are dropped and the rest still works.
 */
#include "platform/text/pinyin.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <QList>

#include <memory>
#include <mutex>

namespace kalvo::text {
namespace {

// ICU's transliterator is built once; transliterating is not thread-safe, so
// every use holds the lock.
struct HanToLatin {
    std::mutex lock;
    std::unique_ptr<icu::Transliterator> transliterator;

    HanToLatin()
    {
        UErrorCode status = U_ZERO_ERROR;
        // The second step strips the tone marks. Without it "ān" would hold "n" as its first ASCII
        // letter, and 安 would be spelled "n" instead of "a".
        transliterator.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            transliterator.reset();
    }
};

HanToLatin &Transliteration()
{
    // Built on first use; C++ makes this initialisation safe when several threads arrive together.
    static HanToLatin instance;
    return instance;
}

// The first ASCII letter of the character's reading, or nothing.
QChar InitialOf(char32_t han)
{
    HanToLatin &han2latin = Transliteration();
    if (!han2latin.transliterator)
        return {};
    icu::UnicodeString reading{UChar32(han)};
    {
        // Only the shared transliterator needs the lock; the reading is local.
        const std::lock_guard guard(han2latin.lock);
        han2latin.transliterator->transliterate(reading);
    }
    // A character without a reading comes back unchanged, so no ASCII letter is found and the
    // result is null.
    for (int32_t i = 0; i < reading.length(); ++i) {
        const UChar c = reading.charAt(i);
        if (c < 0x80 && QChar(c).isLetter())
            return QChar(c).toLower();
    }
    return {};
}

bool IsHan(char32_t c)
{
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(UChar32(c), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

} // namespace

QString PinyinInitials(const QString &text)
{
    QString spelling;
    for (const char32_t c : text.toUcs4()) {
        // The limit counts letters written, not characters read, so dropped characters use up none
        // of it.
        if (spelling.size() >= kSpellingLength)
            break;
        // The range test comes first, because a QChar cannot hold code points above U+FFFF; it
        // also drops full-width letters.
        if (c < 0x80 && (QChar(c).isLetter() || QChar(c).isDigit()))
            spelling += QChar(c).toLower();
        else if (IsHan(c))
            if (const QChar initial = InitialOf(c); !initial.isNull())
                spelling += initial;
    }
    return spelling;
}

} // namespace kalvo::text
