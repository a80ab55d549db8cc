/*
 * Checks the initials made from Chinese names: letters are lowered, digits kept, spaces and
 * punctuation dropped.
 */
#include "platform/text/pinyin.h"

#include <gtest/gtest.h>

namespace pinyin_test {

using namespace Qt::StringLiterals;

using namespace kalvo::text;

TEST(PinyinInitials, HanGivesItsFirstLetterAndOthersAreKeptLowerOrDropped)
{
    const struct {
        QString text;
        QString spelling;
    } cases[] = {
        {u"北京银行"_s, u"bjyx"_s}, {u"镜片A1"_s, u"jpa1"_s}, {u"依视路 1.56/膜"_s, u"ysl156m"_s},
        {QString(), QString()},     {u"（）—"_s, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PinyinInitials(c.text), c.spelling) << c.text.toStdString();
}

TEST(PinyinInitials, StopsAtTwoHundredCharacters)
{
    // Of 250 characters the first 200 give a letter each and the last 50 are left out.
    EXPECT_EQ(PinyinInitials(QString(250, QChar(u'镜'))), QString(200, QChar(u'j')));
}

} // namespace pinyin_test
