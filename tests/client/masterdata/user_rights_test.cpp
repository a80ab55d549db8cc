// The operators and their rights without widgets: the operator list from the
// shipped "用户信息录入" rows (never the password) and its grid, the widths
// written back by caption, the rows reaching a "health" made before them;
// the list of rights sent to `userright` with the rate check; where the
// boxes of a tab of rights stand.

#include "client/masterdata/right_boxes.h"
#include "client/masterdata/rights_list.h"
#include "client/masterdata/user_list.h"
#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/db/settings_database.h"
#include "platform/db/shipped_rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace user_rights_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Gives each test its own temporary settings database, opened through OpenSettingsDatabase, so the
// layout read by ReadUserListLayout comes from the shipped writeset rows. A test may insert,
// delete or resize rows freely, because nothing carries over to the next one.
class UserListTest : public testing::Test
{
protected:
    QTemporaryDir folder_;
    // Must stay declared after folder_: members are built in order and destroyed in reverse, so
    // the folder exists before the database opens and the connection is gone before the folder is
    // removed.
    std::unique_ptr<db::Connection> health_ = db::OpenSettingsDatabase(folder_.path());

    // Flattens the operator list's field rows to "efname/cfname/width" in ord order, so one
    // comparison covers names, captions, widths and order. A field without a caption shows as two
    // slashes, as in "id//-1".
    QStringList fieldRows()
    {
        QStringList rows;
        for (const db::Row &row : health_->query(u"SELECT efname, cfname, width FROM writeset WHERE wname = "
                                                 "'用户信息录入' AND setname = '主表字段' ORDER BY ord"_s))
            rows << row.text(0) + u'/' + row.text(1) + u'/' + row.text(2);
        return rows;
    }
};

TEST_F(UserListTest, TheShippedListNamesItsColumnsAndNeverThePassword)
{
    const RecordListLayout layout = ReadUserListLayout(*health_);
    EXPECT_EQ(UserListSql(layout), u"select id,number,name,store,sell from userinfo order by id"_s);
    // The added row has a caption, a positive width and ifw 'true' like a column to be shown, so
    // only its field name can keep it out. The layout is read again below because the first one
    // was taken before the insert.
    health_->execute(u"INSERT INTO writeset (wname, setname, efname, cfname, ord, ifw, width) "
                     "VALUES ('用户信息录入', '主表字段', 'F_PASSWORD', '密码', 5, 'true', 80)"_s);
    EXPECT_EQ(UserListSql(ReadUserListLayout(*health_)),
              u"select id,number,name,store,sell from userinfo order by id"_s);
    EXPECT_EQ(OperatorSql(u"7"_s, {u"store"_s, u"sell"_s}), u"select store,sell from userinfo where id=7"_s);
    // The id goes into the statement as text, so one that is more than a number yields an empty
    // string instead of SQL.
    EXPECT_EQ(OperatorSql(u"7 or 1=1"_s, {u"name"_s}), QString());
    EXPECT_EQ(RecordSql(layout, u"7"_s), u"select id,number,name,store,sell from userinfo where userinfo.id=7"_s);
}

TEST_F(UserListTest, TheGridShowsTheCaptionedFieldsFromColumnTwoOn)
{
    ListGrid grid;
    grid.layOut(ReadUserListLayout(*health_).gridColumns());
    QStringList titles;
    for (const ListGridColumn &column : grid.columns())
        titles << column.title;
    // Two columns come before the captioned fields: an untitled one of width -1 and the line
    // number. The field captions therefore start at index 2, which is why the name is read with
    // text(1, 3) below.
    EXPECT_EQ(titles, (QStringList{{}, u"行号"_s, u"编号"_s, u"用户全名"_s, u"分店权限范围"_s, u"销售权限范围"_s}));
    EXPECT_EQ(grid.columns()[0].width, -1);

    db::RowSet operators({{u"id"_s, db::ColumnType::Integer},
                          {u"number"_s, db::ColumnType::Text},
                          {u"name"_s, db::ColumnType::Text},
                          {u"store"_s, db::ColumnType::Text},
                          {u"sell"_s, db::ColumnType::Text}});
    operators.append({QVariant::fromValue<qlonglong>(1), u"0"_s, u"超级用户"_s, QVariant(), QVariant()});
    operators.append({QVariant::fromValue<qlonglong>(5), u"E1"_s, u"张三"_s, u"一店"_s, u"零售"_s});
    grid.fill(operators);
    // Two operators still give 16 rows; the rows after the data are blank, and their id is empty,
    // as row 2 shows.
    EXPECT_EQ(grid.rowCount(), 16);
    EXPECT_EQ(grid.id(1), u"5"_s);
    // The line number counts from 1 while rows count from 0, so row 1 shows "2", unrelated to the
    // operator's id 5.
    EXPECT_EQ(grid.text(1, 1), u"2"_s);
    EXPECT_EQ(grid.text(1, 3), u"张三"_s);
    EXPECT_EQ(grid.text(1, 4), u"一店"_s);
    EXPECT_EQ(grid.text(1, 5), u"零售"_s);
    EXPECT_EQ(grid.id(2), QString());
}

TEST_F(UserListTest, WidthsAreWrittenBackByCaption)
{
    // Only the two known captions change a width. The unknown caption adds no row, and the empty
    // one must not match the id row, whose own caption is empty: its width stays -1 rather than
    // becoming 5. Fields not passed in, store and sell, keep their widths.
    WriteUserListWidths(*health_, {{u"编号"_s, 61}, {u"用户全名"_s, 150}, {u"没有的列"_s, 99}, {QString(), 5}});
    EXPECT_EQ(fieldRows(), (QStringList{u"id//-1"_s, u"number/编号/61"_s, u"name/用户全名/150"_s,
                                        u"store/分店权限范围/120"_s, u"sell/销售权限范围/100"_s}));
}

// A "health" made before the operator list's rows shipped gets them once;
// a width changed since stays.
TEST_F(UserListTest, TheRowsReachAnEarlierHealthOnce)
{
    // Works on a copy of the shipped tables, from which only the operator list's field rows are
    // taken out; the other rows stay as shipped.
    QList<db::ShippedTable> earlier = db::ShippedRows();
    for (db::ShippedTable &table : earlier)
        if (table.table == u"writeset"_s) {
            const qsizetype wname = table.rows.columns.indexOf(u"wname"_s);
            const qsizetype setname = table.rows.columns.indexOf(u"setname"_s);
            table.rows.rows.removeIf([&](const QStringList &row) {
                return row.value(wname) == u"用户信息录入"_s && row.value(setname) == u"主表字段"_s;
            });
        }
    QTemporaryDir folder;
    const std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder.path());
    health->execute(u"DELETE FROM writeset"_s);
    // Opening the database has already filled it, so the rows and the record of their delivery are
    // both cleared. If the record stayed, the later delivery could take the operator rows as
    // already handed over.
    health->execute(u"DELETE FROM delivered_rows"_s);
    db::DeliverShippedRows(*health, earlier, {});
    EXPECT_EQ(UserListSql(ReadUserListLayout(*health)), QString());

    db::DeliverShippedRows(*health, db::ShippedRows(), {});
    EXPECT_EQ(UserListSql(ReadUserListLayout(*health)),
              u"select id,number,name,store,sell from userinfo order by id"_s);
    WriteUserListWidths(*health, {{u"编号"_s, 44}});
    // A shipped row deleted by hand must not return. The third delivery leaves sell out of the
    // list and the width at 44, so delivery goes by what was handed over before, not by what the
    // table holds now.
    health->execute(u"DELETE FROM writeset WHERE efname = 'sell' AND wname = '用户信息录入'"_s);
    db::DeliverShippedRows(*health, db::ShippedRows(), {});
    EXPECT_EQ(health->query(u"SELECT width FROM writeset WHERE efname = 'number' AND wname = '用户信息录入'"_s)
                  .first()
                  .integer(0),
              44);
    EXPECT_EQ(UserListSql(ReadUserListLayout(*health)), u"select id,number,name,store from userinfo order by id"_s);
}

TEST(RightsListTest, RatesAreCheckedOnlyWhileTheDiscountRightIsTicked)
{
    struct Case {
        QString rate;
        bool valid;
    };
    // Both ends, 0 and 1, are valid. The text must be plain decimal: "1e-1" is refused although
    // its value of 0.1 lies in range, and so are a leading space and trailing letters.
    for (const Case &c : QList<Case>{{u"0.85"_s, true},
                                     {u"0"_s, true},
                                     {u"1"_s, true},
                                     {u"1.00"_s, true},
                                     {u".5"_s, true},
                                     {u"1.2"_s, false},
                                     {u"-0.1"_s, false},
                                     {QString(), false},
                                     {u"abc"_s, false},
                                     {u"0.8x"_s, false},
                                     {u" 0.8"_s, false},
                                     {u"1e-1"_s, false}}) {
        const std::string what = c.rate.toStdString();
        EXPECT_EQ(IsDiscountRate(c.rate), c.valid) << what;
        const auto ticked = UserrightArguments(7, {{u"进货单录入权限"_s, false}, {kDiscountRight, true}}, c.rate);
        EXPECT_EQ(ticked.has_value(), c.valid) << what;
        // EXPECT_EQ does not stop the test, so this guard keeps a refused rate from dereferencing
        // an empty optional.
        if (ticked) {
            EXPECT_EQ(ticked->value(2), c.rate) << what;
        }
        // With the right unticked even "abc" gives arguments, and the rate is sent empty whatever
        // was typed, a valid "0.85" included.
        const auto unticked = UserrightArguments(7, {{kDiscountRight, false}}, c.rate);
        ASSERT_TRUE(unticked) << what;
        EXPECT_EQ(unticked->value(2), QString()) << what;
    }
}

TEST(RightsListTest, EveryRightIsSentInItsOrder)
{
    // The discount right is not in this list at all, which counts like an unticked one: the 0.9 is
    // dropped and the third argument is empty.
    const auto arguments = UserrightArguments(
        12, {{u"零售客户录入权限"_s, true}, {u"进货单录入权限"_s, false}, {u"带=和|的权限"_s, true}}, u"0.9"_s);
    ASSERT_TRUE(arguments);
    EXPECT_EQ(arguments->value(0), u"12"_s);
    // Decoding the wire text again shows that a name containing = and | survives the round trip,
    // and that unticked rights are sent as "false" instead of being left out.
    const NameValueList rights = NameValueList::fromWire(arguments->value(1));
    EXPECT_EQ(rights.items(), (QList<NameValue>{{u"零售客户录入权限"_s, u"true"_s},
                                                {u"进货单录入权限"_s, u"false"_s},
                                                {u"带=和|的权限"_s, u"true"_s}}));
    EXPECT_EQ(arguments->value(2), QString());
    // The quote inside the class name is doubled, so it stays part of the SQL literal.
    EXPECT_EQ(RightsOfClassSql(u"其它'权限"_s),
              u"select id,name from rightinfo where class='其它''权限' order by ord,id"_s);
    EXPECT_EQ(UserRightsSql(12), u"select rightid,ifhave,f_param from userright where userid=12"_s);
}

// Boxes by name on one tab: "x@y" is a box at left x, top y.
QStringList Placed(const QString &rightClass, int width, const QStringList &names, int labelWidth = 150)
{
    // One placer serves all the names because it carries the running position from call to call;
    // the order of the names decides where each box lands.
    RightBoxPlacer placer(rightClass, width, labelWidth);
    QStringList places;
    for (const QString &name : names) {
        const RightBoxPlace place = placer.place(name);
        QString text = u"%1@%2/%3"_s.arg(place.box.x()).arg(place.box.y()).arg(place.width);
        // Only a place with a rate box gets the longer text. The label is dereferenced under the
        // same check, so the placer must set both together.
        if (place.rate)
            text += u" label %1@%2 rate %3@%4"_s.arg(place.label->x())
                        .arg(place.label->y())
                        .arg(place.rate->x())
                        .arg(place.rate->y());
        places << text;
    }
    return places;
}

TEST(RightBoxesTest, BoxesRunInLinesAcrossTheScrollBox)
{
    // 7, 207, 407: the fourth would need 607 + 180 > 700.
    EXPECT_EQ(Placed(u"基本信息权限"_s, 700, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}),
              (QStringList{u"7@12/170"_s, u"207@12/170"_s, u"407@12/170"_s, u"7@42/170"_s, u"207@42/170"_s}));
    // The limit is inclusive: the fourth box needs 607 + 170 + 10 = 787, exactly the width given,
    // so it stays on the first line.
    EXPECT_EQ(Placed(u"基本信息权限"_s, 787, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}),
              (QStringList{u"7@12/170"_s, u"207@12/170"_s, u"407@12/170"_s, u"607@12/170"_s}));
    // Too narrow for one box: each box starts a line, the first too.
    EXPECT_EQ(Placed(u"业务录入权限"_s, 150, {u"a"_s, u"b"_s}), (QStringList{u"7@42/170"_s, u"7@72/170"_s}));
}

TEST(RightBoxesTest, ReportsAndTheDiscountRightHaveTheirWidths)
{
    // 7 + 193 + 30 = 230; 230 + 170 + 10 = 410 fits 420, 430 + 193 + 10 does not.
    EXPECT_EQ(Placed(u"业务查询权限"_s, 420, {u"经营情况查询权限"_s, u"商品查询权限"_s, u"资产负债表权限"_s}),
              (QStringList{u"7@12/193"_s, u"230@12/170"_s, u"7@42/193"_s}));
    // The same name that is 193 wide among the query rights gets the ordinary 170 here, so the
    // width depends on the class as well as the name.
    EXPECT_EQ(Placed(u"其它权限"_s, 420, {u"经营情况查询权限"_s}), (QStringList{u"7@12/170"_s}));
    // 207 + 92 = 299 for the label, 299 + 150 + 3 = 452 for the rate box, the next box 452 + 37 + 30.
    EXPECT_EQ(Placed(u"其它权限"_s, 1000, {u"系统配置权限"_s, kDiscountRight, u"客户清理权限"_s}),
              (QStringList{u"7@12/170"_s, u"207@12/92 label 299@14 rate 452@10"_s, u"519@12/170"_s}));
    // Outside its own class the discount right is a plain box of 170, without label or rate box.
    EXPECT_EQ(Placed(u"业务录入权限"_s, 1000, {kDiscountRight}), (QStringList{u"7@12/170"_s}));
}

} // namespace user_rights_test
