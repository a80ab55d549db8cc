// The parts a long short message goes in, counted in characters.

#include "platform/sms/split_sms_text.h"

#include <gtest/gtest.h>

namespace split_sms_text_test {

using namespace Qt::StringLiterals;

using kalvo::sms::SplitSmsText;

QList<qsizetype> PartLengths(const QStringList &parts)
{
    QList<qsizetype> lengths;
    for (const QString &part : parts)
        lengths << part.toUcs4().size();
    return lengths;
}

TEST(SplitSmsText, PartsOf67AndALastOfAtMost68)
{
    const struct {
        qsizetype length;
        QList<qsizetype> parts;
    } cases[] = {
        {0, {0}}, {69, {69}}, {70, {67, 3}}, {134, {67, 67}}, {135, {67, 68}}, {136, {67, 67, 2}}, {202, {67, 67, 68}},
    };
    // Chinese characters and a character outside the basic plane (two UTF-16 units) count one each.
    for (const QString &character : {u"短"_s, u"a"_s, QString::fromUcs4(U"😀", 1)}) {
        for (const auto &c : cases) {
            const QString text = character.repeated(c.length);
            const QStringList parts = SplitSmsText(text);
            EXPECT_EQ(PartLengths(parts), c.parts) << c.length;
            EXPECT_EQ(parts.join(QString()), text);
        }
    }
}

} // namespace split_sms_text_test
