/*
 * Checks two conversions between numbers and the text of a grid cell: CellNumber, which reads a
 * cell, and CellFigureText, which writes one. Both tests take ParseWireNumber as the yardstick, so
 * a figure read from a cell agrees with the same text read from the wire.
 */
#include "client/query/grid_figures.h"
#include "common/wire_number.h"
#include "platform/db/db_error.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace grid_figures_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// A cell reads as the wire's number reading reads it, to the last bit; a
// text that is no number fails as it does there.
TEST(GridFigures, CellNumberReadsAsTheWireReading)
{
    // Signs, leading zeros, outer spaces, bare points and more digits than a double holds sit
    // beside malformed texts. No expectation is spelled out, as ParseWireNumber decides which of
    // them are numbers.
    const QStringList texts{u"0"_s,
                            u"-0"_s,
                            u"12"_s,
                            u"12.34"_s,
                            u"-0.07"_s,
                            u"1.5"_s,
                            u"007.10"_s,
                            u"123456789012345.67"_s,
                            u" 8.25 "_s,
                            u"1e3"_s,
                            u"+4"_s,
                            u"1."_s,
                            u".5"_s,
                            u"-.5"_s,
                            u"1.2.3"_s,
                            u"-"_s,
                            u"4-"_s,
                            u"abc"_s,
                            u"1,5"_s,
                            u"..."_s,
                            u"0.1234567890123456789012345678901"_s};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // An empty optional from the wire reading has to match a thrown DbError here, not a quiet
        // 0.
        if (const auto wire = ParseWireNumber(text))
            EXPECT_EQ(CellNumber(text), *wire);
        else
            EXPECT_THROW(CellNumber(text), db::DbError);
    }
}

TEST(GridFigures, WrittenCellsReadBackAsTheirText)
{
    for (int i = -2000; i <= 2000; ++i) {
        // Gives figures from 0 up to about 6.8 million with uneven decimals: i = 1 gives 2.0719
        // and i = -1 gives 1.3281.
        const double value = i * 0.3719 + i * i * 1.7;
        const QString text = CellFigureText(value);
        EXPECT_EQ(CellNumber(text), *ParseWireNumber(text)) << text.toStdString();
    }
}

} // namespace grid_figures_test
