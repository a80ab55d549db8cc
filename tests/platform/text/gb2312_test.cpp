#include "platform/text/gb2312.h"

#include <gtest/gtest.h>

using namespace kalvo::text;

namespace {

struct EncodeCase {
    const char *what;
    QString text;
    std::optional<QByteArray> bytes;
};

} // namespace

TEST(Gb2312, EncodesGb2312AndRefusesWhatItCannotHold)
{
    const EncodeCase cases[] = {
        {"empty", QString(), QByteArray()},
        {"ascii", QStringLiteral("c:\\a.txt"), QByteArrayLiteral("c:\\a.txt")},
        {"level 1 hanzi", QStringLiteral("中文"), QByteArrayLiteral("\xD6\xD0\xCE\xC4")},
        {"level 2 hanzi", QStringLiteral("鑫"), QByteArrayLiteral("\xF6\xCE")},
        {"symbol row, code page 936 mapping", QStringLiteral("·—"), QByteArrayLiteral("\xA1\xA4\xA1\xAA")},
        {"code page 936 only (镕)", QStringLiteral("镕"), std::nullopt},
        {"code page 936 only in a symbol row", QString(QChar(0xFE35)), std::nullopt},
        {"euro sign", QStringLiteral("€"), std::nullopt},
        {"pinyin letter of row 8", QStringLiteral("é"), QByteArrayLiteral("\xA8\xA6")},
        {"hangul", QStringLiteral("한"), std::nullopt},
        {"outside the BMP", QStringLiteral("a😀"), std::nullopt},
        {"private use", QString(QChar(0xE000)), std::nullopt},
    };
    for (const EncodeCase &c : cases)
        EXPECT_EQ(EncodeGb2312(c.text), c.bytes) << c.what;
}

TEST(Gb2312, DecodesWhatItEncodesAndMarksBadBytes)
{
    const QString text = QStringLiteral("超级用户 backup20241231.bck ·—");
    const std::optional<QByteArray> bytes = EncodeGb2312(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(DecodeGb2312(*bytes), text);
    // Code page 936 beyond GB2312 is read as Windows wrote it.
    EXPECT_EQ(DecodeGb2312(QByteArrayLiteral("\x80\xE9\x46")), QStringLiteral("€镕"));
    EXPECT_EQ(DecodeGb2312(QByteArrayLiteral("\xD6")), QStringLiteral("\uFFFD"));
}
