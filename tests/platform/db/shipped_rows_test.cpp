/*
 * Tests how rows shipped with the program reach a settings database that may already hold older
 * ones. Small shipped tables are built from TSV text and handed to DeliverShippedRows, once as an
 * earlier version and again as a later one, with user edits made by plain SQL in between; the
 * tables are then read back. The database itself remembers what it was given, so the order of the
 * deliveries matters. The last tests turn to the real shipped rows and revisions, which must agree
 * with each other.
 */
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/settings_database.h"
#include "platform/db/shipped_rows.h"
#include "platform/db/tsv_rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace shipped_rows_test {

using namespace kalvo;

// The first line of `tsv` holds the column names, and the cells of every further line follow their
// order.
db::ShippedTable Table(const QString &table, const QString &tsv)
{
    return {table, db::ParseTsvRows(tsv)};
}

// Today's shipped rows, and a later version that adds one row to each table.
QList<db::ShippedTable> Today()
{
    return {Table("writeset", "wname\tsetname\tefname\tcfname\n进货单录入\t主表字段\tnumber\t单据编号\n"
                              "进货单录入\t主表字段\trq\t日期\n进货单录入\t主表字段\tsummary\t摘要\n"),
            Table("systemset", "mkey\tname\tf_value\n显示\t大字体\tfalse\n")};
}

// Built on Today() so that all earlier keys stay in it. The indexes rely on the order there,
// writeset first and systemset second, and the added cells on its column order.
QList<db::ShippedTable> Later()
{
    QList<db::ShippedTable> later = Today();
    later[0].rows.rows << QStringList{"进货单录入", "主表字段", "memo", "说明"};
    later[1].rows.rows << QStringList{"显示", "小数位数", "2"};
    later << Table("readset", "rname\tsetname\tcfname\tefname\n库存查询\t查询条件\t商品名称\tgoods.name\n");
    return later;
}

// The keys of all given rows, in the form in which DeliverShippedRows takes those delivered before
// the database kept its own record.
QSet<QString> Keys(const QList<db::ShippedTable> &shipped)
{
    QSet<QString> keys;
    for (const db::ShippedTable &table : shipped)
        for (qsizetype i = 0; i < table.rows.rows.size(); ++i)
            keys.insert(db::ShippedRowKey(table.table, table.rows, i));
    return keys;
}

// One line per row, such as "1|进货单录入|number|编号", in id order within each table. Only the selected
// columns are compared, so a change in setname or width doesn't show here.
QStringList Dump(db::Connection &health)
{
    QStringList rows;
    for (const char *sql : {"SELECT id, wname, efname, cfname FROM writeset ORDER BY id",
                            "SELECT id, mkey, name, f_value FROM systemset ORDER BY id",
                            "SELECT id, rname, cfname, efname FROM readset ORDER BY id"})
        for (const db::Row &row : health.query(sql)) {
            QStringList cells;
            for (qsizetype i = 0; i < 4; ++i)
                cells << row.text(i);
            rows << cells.join(u'|');
        }
    return rows;
}

class ShippedRowsTest : public testing::Test
{
protected:
    ShippedRowsTest()
    {
        db::ConnectionSettings settings;
        settings.database = folder_.filePath("health.db");
        settings.createIfMissing = true;
        health_ = std::make_unique<db::Connection>(settings);
        db::CreateSchema(*health_, db::SettingsSchema());
    }
    // Declared before the connection and so destroyed after it: the database file is closed before
    // its folder is removed.
    QTemporaryDir folder_;
    std::unique_ptr<db::Connection> health_;
};

TEST_F(ShippedRowsTest, AnOldHealthGainsTheNewRowsAndKeepsTheUsersEditsAndDeletions)
{
    // A "health" made before the ledger: today's rows, one edited and one deleted by the user.
    for (const db::ShippedTable &table : Today()) {
        db::TsvRows rows = table.rows;
        // The systemset row brings its own id, 7; the writeset rows bring none and are numbered 1,
        // 2, 3 as they go in.
        if (table.table == "systemset") {
            rows.columns.prepend("id");
            rows.rows[0].prepend("7");
        }
        db::InsertTsvRows(*health_, table.table, rows);
    }
    health_->execute("UPDATE writeset SET cfname = '编号' WHERE efname = 'number'");
    health_->execute("DELETE FROM writeset WHERE efname = 'rq'");

    // The old keys tell a row that the user deleted from one never delivered. Without them nothing
    // would mark "rq" as already given, since this database has no record yet.
    db::DeliverShippedRows(*health_, Later(), Keys(Today()));

    const QStringList rows = Dump(*health_);
    EXPECT_TRUE(rows.contains("1|进货单录入|number|编号")) << rows.join('\n').toStdString();
    EXPECT_FALSE(rows.join('\n').contains("|rq|"));
    EXPECT_TRUE(rows.contains("3|进货单录入|summary|摘要"));
    // The new row gets 4; the id 2 of the deleted row isn't used again.
    EXPECT_TRUE(rows.contains("4|进货单录入|memo|说明"));
    EXPECT_TRUE(rows.contains("7|显示|大字体|false"));
    // The filter leaves the id open and checks that there is exactly one such row.
    EXPECT_TRUE(rows.filter("|显示|小数位数|2").size() == 1);
    EXPECT_TRUE(rows.filter("|库存查询|商品名称|goods.name").size() == 1);

    // The next start, and a start after the user deleted a delivered row, change nothing.
    health_->execute("DELETE FROM readset");
    const QStringList before = Dump(*health_);
    db::DeliverShippedRows(*health_, Later(), Keys(Today()));
    // With no old keys passed, only the database's own record can keep the deleted rows out, "rq"
    // among them. So the first delivery must have recorded the old keys too.
    db::DeliverShippedRows(*health_, Later(), {});
    EXPECT_EQ(Dump(*health_), before);
}

TEST_F(ShippedRowsTest, NewRowsOfTheSettingsTableTakeTheirIdsFromItsCounter)
{
    db::DeliverShippedRows(*health_, Today(), {});
    db::DeliverShippedRows(*health_, Later(), {});
    const db::RowSet rows = health_->query("SELECT id, mkey, name FROM systemset ORDER BY id");
    // Two shipped rows make three: the counter row comes first, which leaves ids 2 and 3 to them.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].text(u"mkey"), "标识");
    EXPECT_EQ(rows[1].integer(u"id"), 2);
    EXPECT_EQ(rows[2].integer(u"id"), 3);
    EXPECT_EQ(rows[2].text(u"name"), "小数位数");
}

TEST_F(ShippedRowsTest, ARevisedValueReachesTheRowsThatStillHoldTheOldOneOnce)
{
    // Two versions differ only in width, which isn't part of a row's key, so the later one brings
    // no new rows and its width can arrive only through a revision.
    const auto readset = [](const QString &salesWidth, const QString &stockWidth) {
        const QString rows = "rname\tsetname\tcfname\tefname\twidth\n"
                             "销售查询\t查询结果\t日期\trq\t%1\n"
                             "库存查询\t查询结果\t日期\trq\t%2\n";
        return QList<db::ShippedTable>{Table("readset", rows.arg(salesWidth, stockWidth))};
    };
    const auto widths = [this] {
        QStringList rows;
        for (const db::Row &row : health_->query("SELECT rname, width FROM readset ORDER BY rname"))
            rows << row.text(0) + ' ' + row.text(1);
        return rows;
    };
    db::DeliverShippedRows(*health_, readset("75", "75"), {});
    health_->execute("UPDATE readset SET width = 90 WHERE rname = '库存查询'");
    // Each revision names the table, the row's key values, the column, and the values before and
    // after. It changes a row only while that still holds the value before.
    const QList<db::ShippedRevision> widened{{"readset", {"销售查询", "查询结果", "日期", "rq"}, "width", "75", "80"},
                                             {"readset", {"库存查询", "查询结果", "日期", "rq"}, "width", "75", "80"}};

    db::DeliverShippedRows(*health_, readset("80", "80"), {}, widened);
    // The sales row still held 75 and becomes 80; the stock row held 90, which isn't 75, and is
    // left alone.
    EXPECT_EQ(widths(), (QStringList{"库存查询 90", "销售查询 80"})) << "the user's width stays";

    // Both rows now hold the value that the revisions look for. Neither changes, so the stock
    // revision also counts as used up, though it altered nothing the first time.
    health_->execute("UPDATE readset SET width = 75");
    db::DeliverShippedRows(*health_, readset("80", "80"), {}, widened);
    EXPECT_EQ(widths(), (QStringList{"库存查询 75", "销售查询 75"})) << "a revision applies once";
}

TEST_F(ShippedRowsTest, APrintLayoutTheUsersPrintsMadeBeforeItWasShippedStaysTheirs)
{
    const auto layouts = [](const QString &more) {
        const QString rows = "pname\tsetname\tcfname\twidth\n进货单打印\t表格\t商品全名\t40\n";
        return QList<db::ShippedTable>{Table("printset", rows + more)};
    };
    db::DeliverShippedRows(*health_, layouts(""), {});
    // Stands for a layout saved by the user's own printing, under a name that no delivery has
    // brought so far.
    health_->execute(
        "INSERT INTO printset (pname, setname, cfname, width) VALUES ('库存明细打印', '表格', '日期', 25)");

    db::DeliverShippedRows(*health_,
                           layouts("进货单打印\t表格\t单位\t10\n库存明细打印\t大标题\t库存明细\t0\n"
                                   "库存明细打印\t表格\t日期\t20\n"),
                           {});
    QStringList rows;
    for (const db::Row &row : health_->query("SELECT pname, cfname, width FROM printset ORDER BY id"))
        rows << row.text(0) + ' ' + row.text(1) + ' ' + row.text(2);
    // The layout delivered earlier gains its new row. Of the other, even the 大标题 row is held back,
    // although the user has no such row: the decision is made for the layout's name as a whole,
    // not row by row.
    EXPECT_EQ(rows, (QStringList{"进货单打印 商品全名 40", "库存明细打印 日期 25", "进货单打印 单位 10"}));
}

TEST(ShippedRows, EveryRevisionEndsAtTheValueItsRowShips)
{
    // Maps a row's key and a column name, joined by a tab, to the shipped cell.
    QHash<QString, QString> shippedValues;
    for (const db::ShippedTable &table : db::ShippedRows())
        for (qsizetype i = 0; i < table.rows.rows.size(); ++i)
            for (qsizetype column = 0; column < table.rows.columns.size(); ++column)
                shippedValues.insert(db::ShippedRowKey(table.table, table.rows, i) + '\t' + table.rows.columns[column],
                                     table.rows.rows[i][column]);
    for (const db::ShippedRevision &revision : db::ShippedRevisions()) {
        // Puts together by hand what ShippedRowKey gives, plus the column, so the revision's key
        // values must stand in the order of the table's key columns.
        const QString key = (QStringList{revision.table} + revision.key + QStringList{revision.column}).join('\t');
        ASSERT_TRUE(shippedValues.contains(key)) << "no such row: " << key.toStdString();
        // A new database gets the shipped value directly and an old one through the revision, and
        // both must end alike. When a value changes a second time, the earlier revision's `after`
        // has to move along with it.
        EXPECT_EQ(shippedValues.value(key), revision.after) << key.toStdString();
        EXPECT_NE(revision.before, revision.after) << key.toStdString();
    }
}

TEST(ShippedRows, EveryShippedRowHasItsOwnKeyAndTheOldKeysAreShipped)
{
    QSet<QString> keys;
    for (const db::ShippedTable &table : db::ShippedRows()) {
        // Without key columns the rows of a table couldn't be told apart, so a newly shipped table
        // needs its own entry there.
        ASSERT_FALSE(db::ShippedKeyColumns(table.table).isEmpty()) << table.table.toStdString();
        for (qsizetype i = 0; i < table.rows.rows.size(); ++i) {
            const QString key = db::ShippedRowKey(table.table, table.rows, i);
            EXPECT_FALSE(keys.contains(key)) << "shipped twice: " << key.toStdString();
            keys.insert(key);
        }
    }
    // Changing a key cell of an old row gives it another key, and the old key is then reported
    // here.
    for (const QString &key : db::KeysDeliveredBeforeLedger())
        EXPECT_TRUE(keys.contains(key)) << "no longer shipped: " << key.toStdString();
}

TEST(ShippedRows, OpeningAFreshHealthAgainChangesNothing)
{
    QTemporaryDir folder;
    // The connection closes when the lambda returns, so the second call really opens the stored
    // database again.
    const auto count = [&] {
        auto health = db::OpenSettingsDatabase(folder.path());
        return health
            ->query("SELECT (SELECT count(*) FROM writeset) + (SELECT count(*) FROM readset) + "
                    "(SELECT count(*) FROM printset) + (SELECT count(*) FROM systemset) + "
                    "(SELECT count(*) FROM databaseset)")
            .first()
            .integer(0);
    };
    const qint64 first = count();
    // Shows that the first opening delivered rows; otherwise two empty databases would pass as
    // equal.
    EXPECT_GT(first, 300);
    EXPECT_EQ(count(), first);
}

} // namespace shipped_rows_test
