/*
 * Checks that the GB2312 encoder refuses a whole text when one character does not fit, and that
 * the decoder is more lenient.
 */
#include "platform/text/gb2312.h"

#include <gtest/gtest.h>

namespace gb2312_test {

using namespace Qt::StringLiterals;

using namespace kalvo::text;

struct EncodeCase {
    const char *what;
    QString text;
    // std::nullopt means the text must be refused, which differs from the empty bytes that an
    // empty text gives.
    std::optional<QByteArray> bytes;
};

TEST(Gb2312, EncodesGb2312AndRefusesWhatItCannotHold)
{
    const EncodeCase cases[] = {
        {"empty", QString(), QByteArray()},
        {"ascii", u"c:\\a.txt"_s, QByteArrayLiteral("c:\\a.txt")},
        {"level 1 hanzi", u"中文"_s, QByteArrayLiteral("\xD6\xD0\xCE\xC4")},
        {"level 2 hanzi", u"鑫"_s, QByteArrayLiteral("\xF6\xCE")},
        {"symbol row, code page 936 mapping", u"·—"_s, QByteArrayLiteral("\xA1\xA4\xA1\xAA")},
        {"code page 936 only (镕)", u"镕"_s, std::nullopt},
        {"code page 936 only in a symbol row", QString(QChar(0xFE35)), std::nullopt},
        {"euro sign", u"€"_s, std::nullopt},
        {"pinyin letter of row 8", u"é"_s, QByteArrayLiteral("\xA8\xA6")},
        {"hangul", u"한"_s, std::nullopt},
        {"outside the BMP", u"a😀"_s, std::nullopt},
        {"private use", QString(QChar(0xE000)), std::nullopt},
    };
    for (const EncodeCase &c : cases)
        EXPECT_EQ(EncodeGb2312(c.text), c.bytes) << c.what;
}

// Decoding accepts more than encoding yields: 镕 and € are refused by EncodeGb2312, yet their code
// page 936 bytes are read here.
TEST(Gb2312, DecodesWhatItEncodesAndMarksBadBytes)
{
    const QString text = u"超级用户 backup20241231.bck ·—"_s;
    const std::optional<QByteArray> bytes = EncodeGb2312(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(DecodeGb2312(*bytes), text);
    // Code page 936 beyond GB2312 is read as Windows wrote it.
    EXPECT_EQ(DecodeGb2312(QByteArrayLiteral("\x80\xE9\x46")), u"€镕"_s);
    // A first byte without its second becomes one replacement character.
    EXPECT_EQ(DecodeGb2312(QByteArrayLiteral("\xD6")), u"\uFFFD"_s);
}

} // namespace gb2312_test
