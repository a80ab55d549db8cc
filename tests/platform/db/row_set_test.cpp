// The compact data set: every value reads back as the QVariant that went in,
// whatever form its column takes, and parts joined read as rows appended,
// also once their room is squeezed.

#include "platform/db/db_error.h"
#include "platform/db/row_set.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>

namespace kalvo::db {
namespace row_set_test {

using namespace Qt::StringLiterals;

const QVariant kTextNull = NullOf(ColumnType::Text);
const QVariant kFloatNull = NullOf(ColumnType::Float);

void ExpectSame(const QVariant &back, const QVariant &in, qsizetype row)
{
    EXPECT_EQ(back.typeId(), in.typeId()) << "row " << row;
    EXPECT_EQ(back.isNull(), in.isNull()) << "row " << row;
    EXPECT_EQ(back, in) << "row " << row;
}

RowSet OneColumn(const QVariantList &values)
{
    RowSet rows({{u"v"_s, ColumnType::Text}});
    for (const QVariant &value : values)
        rows.append(QVariantList{value});
    return rows;
}

TEST(RowSetTest, EveryFormReadsBackWhatWentIn)
{
    const QList<QPair<const char *, QVariantList>> columns = {
        {"whole numbers", {kTextNull, qlonglong(7), qlonglong(-3), kTextNull, qlonglong(1) << 40}},
        {"ints", {5, kTextNull, -9}},
        {"floats", {kFloatNull, 1.5, -0.25, kFloatNull, 1e300}},
        {"texts", {u"瓶"_s, kTextNull, u"瓶"_s, u""_s, u"箱"_s}},
        {"a mix", {qlonglong(1), u"一"_s, 2.5, QByteArray("\x01\x02"), kTextNull}},
        {"NULLs of two types", {kTextNull, kFloatNull, kTextNull}},
        {"only NULLs", {kTextNull, kTextNull}},
        {"a null string", {u"甲"_s, QVariant(QString())}},
    };
    for (const auto &[name, values] : columns) {
        SCOPED_TRACE(name);
        const RowSet rows = OneColumn(values);
        ASSERT_EQ(rows.size(), values.size());
        for (qsizetype row = 0; row < values.size(); ++row) {
            ExpectSame(rows.value(row, 0), values[row], row);
            EXPECT_EQ(rows[row].text(0), TextOf(values[row]));
            EXPECT_EQ(rows[row].isNull(u"V"), values[row].isNull());
        }
    }
}

// A column that stops pooling packs the texts it had pooled as well.
TEST(RowSetTest, TextsThatStopRepeatingArePackedAndStillReadBack)
{
    const auto code = [](qsizetype row) {
        return row == 7 ? kTextNull : QVariant(u"SP%1"_s.arg(row == 9 ? 8 : row, 6, 10, QChar(u'0')));
    };
    RowSet rows({{u"code"_s, ColumnType::Text}, {u"unit"_s, ColumnType::Text}});
    for (int i = 0; i < 5000; ++i)
        rows.append({code(i), i % 3 ? u"瓶"_s : u"箱"_s});
    rows.append({QString(60, u'长'), u"瓶"_s});
    rows.squeeze(); // gives back room, keeps every text
    for (const qsizetype row : {0, 7, 8, 9, 1023, 1024, 4999}) {
        ExpectSame(rows.value(row, 0), code(row), row);
        EXPECT_EQ(rows[row].text(u"unit"), row % 3 ? u"瓶"_s : u"箱"_s);
    }
    EXPECT_EQ(rows[5000].text(u"code"), QString(60, u'长'));
    EXPECT_EQ(rows.column(0).packedText(0)->toByteArray(), QByteArray("SP000000")) << "pooled in the trial";
    EXPECT_EQ(rows.column(0).packedText(4999)->toByteArray(), QByteArray("SP004999"));
    EXPECT_FALSE(rows.column(1).packedText(4999));
}

// A short result's texts pool at first; squeezed, a column whose texts
// seldom repeat (a date per row) packs them, one that repeats (a unit) pools on.
TEST(RowSetTest, SqueezePacksThePoolsThatDoNotPay)
{
    const auto date = [](int row) { return u"2026-%1-%2"_s.arg(1 + row / 28).arg(1 + row % 28); };
    RowSet rows({{u"rq"_s, ColumnType::Text}, {u"unit"_s, ColumnType::Text}});
    for (int row = 0; row < 300; ++row)
        rows.append({date(row), row % 3 ? u"瓶"_s : u"箱"_s});
    rows.append({kTextNull, u"瓶"_s});
    EXPECT_FALSE(rows.column(0).packedText(0)) << "pooled while unsqueezed";
    rows.squeeze();
    for (const qsizetype row : {0, 1, 150, 299}) {
        EXPECT_EQ(rows.column(0).packedText(row)->toByteArray(), date(int(row)).toUtf8());
        ExpectSame(rows.value(row, 0), date(int(row)), row);
        EXPECT_FALSE(rows.column(1).packedText(row));
        EXPECT_EQ(rows[row].text(u"unit"), row % 3 ? u"瓶"_s : u"箱"_s);
    }
    ExpectSame(rows.value(300, 0), kTextNull, 300);
    rows.append({u"2027-01-01"_s, u"瓶"_s});
    EXPECT_EQ(rows[301].text(u"rq"), u"2027-01-01"_s);
}

TEST(RowSetTest, PartsJoinedReadAsRowsAppendedInTurn)
{
    const QList<Column> columns{
        {u"id"_s, ColumnType::Integer}, {u"name"_s, ColumnType::Text}, {u"price"_s, ColumnType::Float}};
    const auto rowOf = [](int i) -> QVariantList {
        return {i % 7 ? QVariant(qlonglong(i)) : kTextNull, i % 5 ? QVariant(u"名%1"_s.arg(i % 40)) : kTextNull,
                i == 2500 ? QVariant(u"二五"_s) : QVariant(i * 0.5)};
    };
    RowSet whole(columns);
    RowSet joined(columns);
    for (int part = 0; part < 4; ++part) {
        RowSet rows(columns);
        for (int i = part * 1000; i < (part + 1) * 1000; ++i) {
            rows.append(rowOf(i));
            whole.append(rowOf(i));
        }
        if (part == 1)
            joined.append(rows); // a copy: `rows` keeps its own
        else
            joined.append(std::move(rows));
    }
    ASSERT_EQ(joined.size(), whole.size());
    for (const bool squeezed : {false, true}) {
        if (squeezed)
            joined.squeeze(); // as a packet received in parts is
        for (qsizetype row = 0; row < whole.size(); ++row)
            for (qsizetype column = 0; column < 3; ++column)
                ExpectSame(joined.value(row, column), whole.value(row, column), row);
    }
}

// Number columns keep only their numbers: a row finds its own across
// NULL runs that end on, before and after a 64-row word, read whole or
// joined from parts of uneven sizes.
TEST(RowSetTest, NumbersAmongNullRunsReadBackWholeAndJoined)
{
    const QList<QPair<const char *, std::function<bool(int)>>> patterns = {
        {"a number every 7th row", [](int row) { return row % 7 == 0; }},
        {"NULLs up to a word's end", [](int row) { return row >= 64; }},
        {"NULLs past a word's end", [](int row) { return row >= 65 && row != 130; }},
        {"one number at the end", [](int row) { return row == 299; }},
        {"numbers, then NULLs", [](int row) { return row < 63; }},
    };
    for (const auto &[name, present] : patterns) {
        SCOPED_TRACE(name);
        const auto valueOf = [&present](int row) { return present(row) ? QVariant(row * 0.5) : kFloatNull; };
        RowSet whole({{u"v"_s, ColumnType::Float}});
        RowSet joined({{u"v"_s, ColumnType::Float}});
        for (const int end : {1, 63, 64, 130, 200, 300}) {
            RowSet part({{u"v"_s, ColumnType::Float}});
            for (int row = int(joined.size()); row < end; ++row) {
                whole.append({valueOf(row)});
                part.append({valueOf(row)});
            }
            joined.append(std::move(part));
        }
        for (int row = 0; row < 300; ++row) {
            ExpectSame(whole.value(row, 0), valueOf(row), row);
            ExpectSame(joined.value(row, 0), valueOf(row), row);
            EXPECT_EQ(whole.column(0).number(row), present(row) ? std::optional(row * 0.5) : std::nullopt);
        }
    }
}

// A value as a statement's or a packet's reader appends it: a text as its
// UTF-8, a whole number and a float typed, anything else as itself.
void AppendAsRead(RowSet &rows, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && !value.isNull())
        rows.appendUtf8(value.toString().toUtf8());
    else if (value.typeId() == QMetaType::LongLong)
        rows.appendInteger(value.toLongLong());
    else if (value.typeId() == QMetaType::Double && !value.isNull())
        rows.appendFloat(value.toDouble());
    else
        rows.appendCell(value);
}

// Parts a statement passes on pack their texts; joined into a result that
// keeps them, the texts pool again.
TEST(RowSetTest, ValuesAppendedAsReadReadBackWhatWentInWholeAndInParts)
{
    const QString longText(60, u'长');
    const QList<QPair<const char *, QVariantList>> columns = {
        {"texts repeating the row above",
         {u"甲"_s, u"甲"_s, kTextNull, u"甲"_s, u""_s, u""_s, u"乙"_s, u"乙"_s, u"甲"_s}},
        {"long texts repeating the row above", {longText, longText, u"短"_s, longText, longText}},
        {"whole numbers after ints", {5, qlonglong(6), kTextNull, qlonglong(7)}},
        {"floats and whole numbers", {1.5, qlonglong(2), kFloatNull, 2.5, 2.5}},
        {"numbers after texts", {u"一"_s, qlonglong(1), 0.5, u"一"_s}},
    };
    for (const auto &[name, values] : columns) {
        SCOPED_TRACE(name);
        RowSet whole({{u"v"_s, ColumnType::Text}});
        RowSet packed({{u"v"_s, ColumnType::Text}});
        packed.packTexts();
        RowSet joined({{u"v"_s, ColumnType::Text}});
        RowSet joinedPacked({{u"v"_s, ColumnType::Text}});
        for (qsizetype first = 0; first < values.size(); first += 2) {
            RowSet part({{u"v"_s, ColumnType::Text}});
            RowSet packedPart({{u"v"_s, ColumnType::Text}});
            packedPart.packTexts();
            for (const QVariant &value : values.mid(first, 2)) {
                for (RowSet *rows : {&whole, &packed, &part, &packedPart})
                    AppendAsRead(*rows, value);
            }
            joined.append(std::move(part));
            joinedPacked.append(std::move(packedPart));
        }
        for (const RowSet *rows : {&whole, &packed, &joined, &joinedPacked}) {
            ASSERT_EQ(rows->size(), values.size());
            for (qsizetype row = 0; row < values.size(); ++row)
                ExpectSame(rows->value(row, 0), values[row], row);
        }
        if (joinedPacked.column(0).utf8Text(0) && values[0].toString().size() < 48) {
            EXPECT_FALSE(joinedPacked.column(0).packedText(0)) << "pooled again once kept";
        }
    }
}

// Codes that stopped repeating, joined from parts as a large packet is: the
// parts' packed texts join whole, among NULLs and runs of one text.
TEST(RowSetTest, PackedTextsJoinedFromPartsReadBackInOrder)
{
    const auto code = [](int row) {
        if (row % 7 == 3)
            return kTextNull;
        return QVariant(row % 500 < 50 ? u"散装"_s : u"SP%1"_s.arg(row, 6, 10, QChar(u'0')));
    };
    RowSet joined({{u"code"_s, ColumnType::Text}});
    for (int first = 0; first < 6000; first += 1500) {
        RowSet part({{u"code"_s, ColumnType::Text}});
        for (int row = first; row < first + 1500; ++row)
            AppendAsRead(part, code(row));
        joined.append(std::move(part));
    }
    ASSERT_EQ(joined.size(), 6000);
    for (int row = 0; row < 6000; ++row)
        ExpectSame(joined.value(row, 0), code(row), row);
    EXPECT_TRUE(joined.column(0).packedText(5999)) << "the column packs once its trial found no repeats";
}

// Many parts of a document journal: its lines repeat the head's texts, and
// a column of document numbers keeps pooling whether read whole or in parts.
TEST(RowSetTest, RepeatedTextsJoinedFromPartsStayPooled)
{
    const auto number = [](int line) { return u"XS-%1"_s.arg(line / 5, 6, 10, QChar(u'0')).toUtf8(); };
    RowSet joined({{u"number"_s, ColumnType::Text}});
    for (int first = 0; first < 25000; first += 1000) {
        RowSet part({{u"number"_s, ColumnType::Text}});
        for (int line = first; line < first + 1000; ++line)
            part.appendUtf8(number(line));
        joined.append(std::move(part));
    }
    for (const qsizetype row : {0, 4, 5, 999, 1000, 1001, 24999}) {
        EXPECT_EQ(joined.column(0).utf8Text(row)->toByteArray(), number(int(row)));
        EXPECT_EQ(joined[row].text(0), QString::fromUtf8(number(int(row))));
    }
    EXPECT_FALSE(joined.column(0).packedText(1001)) << "pooled while the pool has room";
    EXPECT_TRUE(joined.column(0).packedText(24999)) << "packed once the pool is full";
}

// Parts that continue a set start as its texts stand: a column that packs
// packs their texts from the first, one that pools knows its texts; joined to
// the set, or to another whose pool differs, they read back in order.
TEST(RowSetTest, ContinuationsJoinedReadBackInOrder)
{
    const QList<Column> columns{{u"unit"_s, ColumnType::Text}, {u"code"_s, ColumnType::Text}};
    const auto rowOf = [](int row) -> QVariantList {
        return {row % 9 == 4 ? kTextNull : QVariant(u"单位%1"_s.arg(row % 6)), u"SP%1"_s.arg(row, 6, 10, QChar(u'0'))};
    };
    const auto rowsOf = [&](RowSet rows, int first, int last) {
        for (int row = first; row < last; ++row)
            rows.append(rowOf(row));
        return rows;
    };
    RowSet head = rowsOf(RowSet(columns), 0, 3000);
    RowSet part = rowsOf(head.continuation(), 3000, 5000);
    EXPECT_TRUE(part.column(1).packedText(0)) << "the codes were found not to repeat";
    EXPECT_FALSE(part.column(0).packedText(0)) << "the units pool on";
    RowSet other = rowsOf(RowSet(columns), 7000, 7100);
    other.append(RowSet(part));
    head.append(std::move(part));
    ASSERT_EQ(head.size(), 5000);
    for (int row = 0; row < 5000; ++row)
        for (int column = 0; column < 2; ++column)
            ExpectSame(head.value(row, column), rowOf(row)[column], row);
    for (int row = 0; row < 2100; ++row)
        for (int column = 0; column < 2; ++column)
            ExpectSame(other.value(row, column), rowOf(row < 100 ? 7000 + row : 2900 + row)[column], row);
}

// Parts that continue one set, decoded side by side: one pools a text of its
// own, one another under the same id, one none; each joined after the set's
// pool grew reads back its own texts.
TEST(RowSetTest, PartsContinuingOneSetJoinAfterItsPoolGrew)
{
    const auto unitsOf = [](RowSet rows, const QStringList &units) {
        for (const QString &unit : units)
            rows.appendUtf8(unit.toUtf8());
        return rows;
    };
    RowSet head = unitsOf(RowSet({{u"unit"_s, ColumnType::Text}}), {u"件"_s, u"箱"_s, u"件"_s, u"箱"_s});
    RowSet first = unitsOf(head.continuation(), {u"箱"_s, u"包"_s, u"件"_s});
    RowSet second = unitsOf(head.continuation(), {u"瓶"_s, u"件"_s, u"箱"_s});
    RowSet third = unitsOf(head.continuation(), {u"件"_s, u"箱"_s});
    head.append(std::move(first));
    head.append(std::move(second));
    head.append(std::move(third));
    const QStringList all{u"件"_s, u"箱"_s, u"件"_s, u"箱"_s, u"箱"_s, u"包"_s, u"件"_s,
                          u"瓶"_s, u"件"_s, u"箱"_s, u"件"_s, u"箱"_s};
    ASSERT_EQ(head.size(), all.size());
    for (qsizetype row = 0; row < all.size(); ++row) {
        EXPECT_EQ(head[row].text(0), all[row]) << "row " << row;
        EXPECT_FALSE(head.column(0).packedText(row)) << "row " << row;
    }
}

// A part joined to a column whose pool stops paying half-way through the
// part: the part's texts met again after the column packed its pool read
// back as themselves.
TEST(RowSetTest, TextsJoinedAfterTheColumnStopsPoolingReadBack)
{
    const auto text = [](int row) { return row % 3 == 0 ? u"常用"_s : u"单%1"_s.arg(row); };
    RowSet joined({{u"v"_s, ColumnType::Text}});
    for (int row = 0; row < 1200; ++row)
        joined.appendUtf8(text(row).toUtf8());
    ASSERT_FALSE(joined.column(0).packedText(1199)) << "the column pools: a third of its texts repeat";
    QStringList partTexts{u"又来"_s};
    for (int i = 0; i < 900; ++i)
        partTexts << u"新%1"_s.arg(i);
    partTexts << u"又来"_s << u"新0"_s;
    RowSet part({{u"v"_s, ColumnType::Text}});
    for (const QString &value : std::as_const(partTexts))
        part.appendUtf8(value.toUtf8());
    joined.append(std::move(part));
    ASSERT_TRUE(joined.column(0).packedText(1200 + 900)) << "the part's new texts stopped the pool";
    for (qsizetype i = 0; i < partTexts.size(); ++i)
        EXPECT_EQ(joined[1200 + i].text(0), partTexts[i]) << "row " << 1200 + i;
    for (const int row : {0, 1, 1199})
        EXPECT_EQ(joined[row].text(0), text(row));
}

// Texts of every pooled length that differ in one byte only, anywhere, or in
// their length, are each found again in the pool: each repeat reads back its
// own text and is a hit, so the column keeps pooling.
TEST(RowSetTest, PooledTextsDifferingInOneByteAreEachFoundAgain)
{
    QList<QByteArray> texts{QByteArray()};
    for (int size = 1; size <= 48; ++size)
        for (int variant = 0; variant < 10; ++variant) {
            QByteArray text(size, 'a');
            text[(variant * 7) % size] = char('b' + variant);
            texts << text;
        }
    RowSet rows({{u"v"_s, ColumnType::Text}});
    for (int round = 0; round < 3; ++round)
        for (const QByteArray &text : std::as_const(texts))
            rows.appendUtf8(text);
    ASSERT_EQ(rows.size(), 3 * texts.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QByteArray &text = texts[row % texts.size()];
        ASSERT_EQ(rows.column(0).utf8Text(row)->toByteArray(), text) << "row " << row;
        ASSERT_FALSE(rows.column(0).packedText(row)) << "row " << row;
    }
}

TEST(RowSetTest, ACopySharesUntilOneSideAppends)
{
    RowSet rows({{u"a"_s, ColumnType::Integer}});
    rows.append({qlonglong(1)});
    RowSet copy = rows;
    copy.append({qlonglong(2)});
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(copy.size(), 2);
    EXPECT_EQ(copy[1].integer(u"A"), 2);
}

// A column of one type's values takes another type of NULL for all its
// NULLs at once, its values kept; a mix keeps each NULL as it came.
TEST(RowSetTest, RetypedNullsReadAsTheNewNullTheValuesKept)
{
    const QVariant intNull = NullOf(ColumnType::Integer);
    struct Case {
        const char *name;
        QVariantList values;
        int valueType;
        bool oneType;
    };
    const QList<Case> cases = {
        {"floats", {kFloatNull, 1.5, kFloatNull, -2.0}, QMetaType::Double, true},
        {"whole numbers", {qlonglong(4), intNull, qlonglong(-1)}, QMetaType::LongLong, true},
        {"texts", {u"甲"_s, kFloatNull}, QMetaType::QString, true},
        {"only NULLs", {kFloatNull, kFloatNull}, QMetaType::Double, true},
        {"no NULL", {1.5, 2.5}, QMetaType::Double, true},
        {"a mix", {1.5, u"乙"_s, kFloatNull}, QMetaType::Double, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ColumnValues column = OneColumn(c.values).column(0);
        EXPECT_EQ(column.isAllOrNull(c.valueType), c.oneType);
        column.retypeNulls(kTextNull);
        for (qsizetype row = 0; row < c.values.size(); ++row)
            ExpectSame(column.value(row), c.values[row].isNull() && c.oneType ? kTextNull : c.values[row], row);
    }
}

// Taken columns hold the rows; the set keeps its columns without rows, and a copy keeps its rows.
TEST(RowSetTest, TakenColumnsLeaveTheSetEmptyAndItsCopiesWhole)
{
    RowSet rows({{u"a"_s, ColumnType::Integer}, {u"b"_s, ColumnType::Text}});
    rows.append({qlonglong(1), u"甲"_s});
    const RowSet copy = rows;
    const std::vector<ColumnValues> columns = rows.takeColumns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].integer(0), 1);
    EXPECT_EQ(columns[1].text(0), u"甲"_s);
    EXPECT_EQ(rows.size(), 0);
    rows.append({qlonglong(2), u"乙"_s});
    EXPECT_EQ(rows[0].text(u"B"), u"乙"_s);
    EXPECT_EQ(copy.size(), 1);
    EXPECT_EQ(copy[0].text(u"b"), u"甲"_s);
}

TEST(RowSetTest, RowsAreWholeOrRefused)
{
    RowSet rows({{u"a"_s, ColumnType::Integer}, {u"b"_s, ColumnType::Text}});
    EXPECT_THROW(rows.append({qlonglong(1)}), DbError);
    rows.appendCell(qlonglong(1));
    EXPECT_EQ(rows.size(), 0);
    rows.appendUtf8("乙");
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(u"b"), u"乙"_s);
    EXPECT_EQ(rows.columnIndex(u"B"), 1);
    EXPECT_EQ(rows.columnIndex(u"c"), -1);
    EXPECT_THROW(rows[0].text(u"c"), DbError);

    const std::span<ColumnValues> columns = rows.columnsToFill();
    columns[0].appendInteger(2);
    columns[1].appendUtf8("丙");
    rows.countFilledRows(1);
    EXPECT_EQ(rows[1].text(u"b"), u"丙"_s);
    columns[0].appendInteger(3);
    EXPECT_THROW(rows.countFilledRows(1), DbError) << "a column left short";
    EXPECT_EQ(rows.size(), 2);
}

} // namespace row_set_test
} // namespace kalvo::db
