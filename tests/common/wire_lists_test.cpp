/*
 * Checks the text formats in which lists and records travel, mostly by writing values and reading
 * them back. Items are percent-escaped before they are joined, so a value may contain the very
 * separators that hold the record together. The awkward values above the tests are run through
 * both the single record and the list of detail lines. Hand-written texts cover malformed pieces,
 * repeated names and lookup without regard to case.
 */
#include "common/wire_escape.h"
#include "common/wire_lists.h"

#include <gtest/gtest.h>

namespace wire_lists_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Values that would split a record if they were not escaped.
const QStringList kAwkwardValues = {
    "a|^|b", "x=^=y",      "&^&", "ends with |^", "ends with =^", "^|begins", "100%", "%7C", "a|b=c&d^e",
    "",      "plain 文字", "%",   "%%25",
};

// Hex digits are read in either case, so %7c and %3D both decode.
TEST(WireEscape, TextWithoutSeparatorCharactersIsUnchanged)
{
    EXPECT_EQ(EncodeWireItem("零售单 2026-12-14 x.y"), "零售单 2026-12-14 x.y");
    EXPECT_EQ(EncodeWireItem("a|b"), "a%7Cb");
    EXPECT_EQ(DecodeWireItem("50% off"), "50% off"); // an unknown escape stays as it is
    EXPECT_EQ(DecodeWireItem("%7c%3D"), "|=");
}

TEST(FieldValueList, EveryAwkwardValueRoundTrips)
{
    FieldValueList record;
    for (qsizetype i = 0; i < kAwkwardValues.size(); ++i)
        record.append(u"f%1"_s.arg(i), kAwkwardValues[i]);
    // Field names need escaping as well as values, since both end up between separators.
    record.append("name|with=separators", "v");
    const QString wire = record.toWire();
    EXPECT_EQ(FieldValueList::fromWire(wire), record);
    // Counting the raw separators proves the escaping itself: n fields leave n - 1 of them, so
    // none came from a value.
    EXPECT_EQ(wire.count("|^|"), record.size() - 1);
}

// Five pieces arrive and three fields remain: malformed or repeated input is skipped without
// rejecting the whole record.
TEST(FieldValueList, ReadsAsTheClientSendsIt)
{
    const FieldValueList record = FieldValueList::fromWire("id=^=0|^|Name=^=张三|^|broken|^|a=^=b=^=c|^|name=^=second");
    ASSERT_EQ(record.size(), 3);
    EXPECT_EQ(record.value(u"NAME"), "张三"); // by name without regard to case; the first wins
    EXPECT_EQ(record.valueOr(u"missing", "-"), "-");
    EXPECT_TRUE(FieldValueList::fromWire("").isEmpty());
}

// A detail line is a record inside a list, so its values have to survive both levels of joining.
TEST(DetailLineList, LinesWithAwkwardValuesRoundTrip)
{
    DetailLineList lines;
    for (const QString &value : kAwkwardValues)
        lines.append(FieldValueList{{"goodsid", "7"}, {"memo", value}});
    EXPECT_EQ(ReadDetailLineList(WriteDetailLineList(lines)), lines);
    EXPECT_TRUE(ReadDetailLineList("").isEmpty());
}

// Later equals signs belong to the value, so edit1 holds a=b. A piece without one yields no entry,
// and for repeated names the first wins, whatever their case.
TEST(NameValueList, SplitsAtTheFirstEqualsSign)
{
    const NameValueList list = NameValueList::fromWire("CheckBox1=true|edit1=a=b|noequals|CHECKBOX1=false");
    EXPECT_EQ(list.value(u"checkbox1"), "true");
    EXPECT_EQ(list.value(u"edit1"), "a=b");
    EXPECT_FALSE(list.value(u"noequals"));
    NameValueList awkward{{"k|=", "v&^%"}};
    EXPECT_EQ(NameValueList::fromWire(awkward.toWire()).value(u"k|="), "v&^%");
}

TEST(PipeList, ItemsInOrder)
{
    EXPECT_EQ(ReadPipeList("超级用户|2026-12-14"), (QStringList{"超级用户", "2026-12-14"}));
    EXPECT_TRUE(ReadPipeList("").isEmpty());
    // An empty item between others keeps its place, so positions stay reliable for the reader.
    const QStringList items{"a|b", "", "c%"};
    EXPECT_EQ(ReadPipeList(WritePipeList(items)), items);
}

} // namespace wire_lists_test
