/*
 * Checks GB18030 encoding and decoding against fixed bytes and against the GB2312 encoder,
 * including text that GB2312 cannot hold.
 */
#include "platform/text/gb18030.h"
#include "platform/text/gb2312.h"

#include <gtest/gtest.h>

namespace gb18030_test {

using namespace Qt::StringLiterals;

using namespace kalvo::text;

TEST(Gb18030, HoldsNamesBeyondGb2312AndReadsThemBack)
{
    struct Case {
        const char *what;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"empty", QString(), QByteArray()},
        {"ascii", u"a.sql"_s, QByteArrayLiteral("a.sql")},
        {"a name outside GB2312", u"王堃"_s, QByteArrayLiteral("\xCD\xF5\x88\xD2")},
        {"extension A, four bytes", u"㐀"_s, QByteArrayLiteral("\x81\x39\xEE\x39")},
        {"outside the BMP", u"𠀀"_s, QByteArrayLiteral("\x95\x32\x82\x36")},
        {"euro sign", u"€"_s, QByteArrayLiteral("\xA2\xE3")},
    };
    // Each case runs both ways, so a fault shared by encoder and decoder still shows against the
    // fixed bytes.
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeGb18030(c.text), c.bytes) << c.what;
        EXPECT_EQ(DecodeGb18030(c.bytes), c.text) << c.what;
    }
}

TEST(Gb18030, WritesEveryGb2312TextAsGb2312Does)
{
    const QString text = u"商品全名 [包含] '镜' [并且] 数量 [大于] 5 ·— é 鑫"_s;
    const std::optional<QByteArray> gb2312 = EncodeGb2312(text);
    // Proves that the sample lies wholly within GB2312 before the two encodings are compared.
    ASSERT_TRUE(gb2312);
    EXPECT_EQ(EncodeGb18030(text), gb2312);
    EXPECT_EQ(DecodeGb18030(*gb2312), text);
}

TEST(Gb18030, RefusesBrokenTextAndMarksBadBytes)
{
    // Half a surrogate pair is no character, so there is nothing to encode.
    EXPECT_EQ(EncodeGb18030(QString(QChar(0xD800))), std::nullopt);
    // 0x81 opens a longer sequence that never follows; the letter before it is kept.
    EXPECT_EQ(DecodeGb18030(QByteArrayLiteral("a\x81")), u"a\uFFFD"_s);
}

} // namespace gb18030_test
