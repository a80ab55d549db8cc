// A struct described once as a table of fields: its statements' column lists,
// and a write and read back that gives the same struct.

#include "platform/db/row_fields.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace row_fields_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

struct Item {
    qint64 id = 0;
    QString name;
    QString note;
    int count = 0;
    double price = 0;
    bool shown = false;

    // Compares member by member, so one check covers the whole struct. The price is compared
    // exactly, which suits the values used here: 3.25 and 0 have exact binary forms.
    bool operator==(const Item &) const = default;
};

// clang-format off
constexpr db::Field<Item> kFields[] = {
    {u"id", &Item::id},       {u"name", &Item::name},   {u"note", &Item::note, db::FieldKind::NullIfEmpty},
    {u"count", &Item::count}, {u"price", &Item::price}, {u"shown", &Item::shown},
};
// clang-format on

class RowFieldsTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        scratch_ = std::make_unique<test::ScratchDatabase>(GetParam());
        c_ = scratch_->connect();
        // `shown` is a text column because a flag is stored as the word true or false.
        c_->executeDirect("CREATE TABLE item (id bigint, name text, note text, count integer, price double precision, "
                          "shown text)");
    }
    // The columns, the placeholders and the values all come from kFields, so the nth value always
    // meets the nth column; a list written by hand could fall out of step.
    void insert(const Item &item)
    {
        c_->execute(u"INSERT INTO item (%1) VALUES (%2)"_s.arg(db::ColumnList(kFields), db::Placeholders(kFields)),
                    db::FieldValues(item, kFields));
    }
    std::unique_ptr<test::ScratchDatabase> scratch_;
    std::unique_ptr<db::Connection> c_;
};

// Needs no database, as the lists are built from kFields alone, so it runs once and not per
// engine.
TEST(RowFields, TheStatementsNameTheColumnsInTheTablesOrder)
{
    EXPECT_EQ(db::ColumnList(kFields), "id, name, note, count, price, shown");
    EXPECT_EQ(db::Assignments(kFields), "id = ?, name = ?, note = ?, count = ?, price = ?, shown = ?");
    EXPECT_EQ(db::Placeholders(kFields), "?, ?, ?, ?, ?, ?");
}

TEST_P(RowFieldsTest, AWrittenStructReadsBackTheSame)
{
    const Item items[] = {
        {1, "毛巾 'A'", "赠品", 12, 3.25, true}, {2, "", "", 0, 0, false}, // empty texts, zeros and a false flag
    };
    for (const Item &item : items)
        insert(item);
    // The order by id makes rows[i] the row written from items[i].
    const db::RowSet rows = c_->query("SELECT * FROM item ORDER BY id");
    ASSERT_EQ(rows.size(), 2);
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(db::ReadFields<Item>(rows[i], kFields), items[i]) << i;

    // As stored: an empty note is NULL, an empty name is empty text, flags are words.
    const db::RowSet stored = c_->query("SELECT name IS NULL, note IS NULL, shown FROM item WHERE id = 2");
    EXPECT_EQ(stored.first().integer(0), 0);
    EXPECT_EQ(stored.first().integer(1), 1);
    EXPECT_EQ(stored.first().text(2), "false");

    // Takes the row through both special forms: its note goes from NULL to a text and its flag
    // from false to true.
    Item changed = items[1];
    changed.note = "改过";
    changed.shown = true;
    // The assignments use six placeholders, so the id appended to the field values is the seventh
    // and binds to the WHERE clause. The id is also among the assignments, where it is set to the
    // value it already has.
    c_->execute(u"UPDATE item SET %1 WHERE id = ?"_s.arg(db::Assignments(kFields)), db::FieldValues(changed, kFields)
                                                                                        << changed.id);
    EXPECT_EQ(db::ReadFields<Item>(c_->query("SELECT * FROM item WHERE id = 2").first(), kFields), changed);
}

INSTANTIATE_TEST_SUITE_P(Engines, RowFieldsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace row_fields_test
