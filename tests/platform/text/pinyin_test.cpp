#include "platform/text/pinyin.h"

#include <gtest/gtest.h>

using namespace kalvo::text;

TEST(PinyinInitials, HanGivesItsFirstLetterAndOthersAreKeptLowerOrDropped)
{
    const struct {
        QString text;
        QString spelling;
    } cases[] = {
        {QStringLiteral("北京银行"), QStringLiteral("bjyx")},
        {QStringLiteral("镜片A1"), QStringLiteral("jpa1")},
        {QStringLiteral("依视路 1.56/膜"), QStringLiteral("ysl156m")},
        {QString(), QString()},
        {QStringLiteral("（）—"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PinyinInitials(c.text), c.spelling) << c.text.toStdString();
}

TEST(PinyinInitials, StopsAtTwoHundredCharacters)
{
    EXPECT_EQ(PinyinInitials(QString(250, QChar(u'镜'))), QString(200, QChar(u'j')));
}
