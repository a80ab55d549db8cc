/*
 * Checks how EditionLine numbers an edition: 1 gives 1、Astrel版, and a trade, when one is set,
 * follows the name after a full-width colon, as in 6、Faldor软件：眼镜店.
 */
#include "setup/editions.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace kalvo::setup {
namespace editions_test {

using namespace Qt::StringLiterals;

TEST(EditionsTest, LinesNameTheTradeOnlyWhenOneIsKnown)
{
    const QList<std::tuple<int, Edition, QString>> cases{
        {1, {u"Astrel版"_s, {}}, u"1、Astrel版"_s},
        {6, {u"Faldor软件"_s, u"眼镜店"_s}, u"6、Faldor软件：眼镜店"_s},
    };
    for (const auto &[number, edition, line] : cases)
        EXPECT_EQ(EditionLine(number, edition), line);
}

} // namespace editions_test
} // namespace kalvo::setup
