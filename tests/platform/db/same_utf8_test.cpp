#include "platform/db/text_index.h"

#include <gtest/gtest.h>

namespace same_utf8_test {

using namespace kalvo;

// Texts of every length up to past the longest compared word by word: equal
// copies are the same, and one byte changed anywhere, or one byte more, is not.
TEST(SameUtf8, ABytesDifferenceAnywhereInTextsOfAnyLengthIsSeen)
{
    for (qsizetype size = 0; size <= 40; ++size) {
        QByteArray text(size, 'a');
        for (qsizetype i = 0; i < size; ++i)
            text[i] = char('a' + i % 26);
        const QByteArray copy(text.constData(), text.size()); // bytes of its own
        EXPECT_TRUE(db::SameUtf8(text, copy)) << size;
        EXPECT_FALSE(db::SameUtf8(text, copy + 'x')) << size;
        for (qsizetype i = 0; i < size; ++i) {
            QByteArray changed = copy;
            changed[i] = char(changed[i] ^ 0x20);
            EXPECT_FALSE(db::SameUtf8(text, changed)) << size << " at " << i;
        }
    }
}

} // namespace same_utf8_test
