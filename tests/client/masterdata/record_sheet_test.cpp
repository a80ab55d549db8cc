// What the record editor's print writes into the kind's print layout: one
// "上部" item per shown field, refreshed at every print, the items of
// renamed fields gone, a memo's lines handed to the print dialog.

#include "client/masterdata/record_sheet.h"
#include "tests/client/print/print_layout_fixture.h"

namespace record_sheet_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::PrintRow;
using client::SheetField;
using Input = SheetField::Input;

// Prepares the print layout of a record kind from a list of fields and reads the rows of the
// printset table back. Each test starts without this layout, and each print opens a store of its
// own, so whatever lasts from one print to the next has gone through the table. The tests print,
// change the rows as a user might, and print again to see which values are refreshed, which are
// kept and which items go.
const QString kSheetLayout = u"零售客户资料打印"_s;

// The phone's caption can be changed while its ord stays 4, which is how a renamed field looks to
// the print.
QList<SheetField> Customer(const QString &name, const QString &phoneCaption = u"手机"_s)
{
    return {{u"编号"_s, 1, Input::Text, u"LS000042"_s},
            {u"全名"_s, 2, Input::Text, name},
            {u"类别"_s, 3, Input::Text, u"/零售客户/2026年"_s},
            {phoneCaption, 4, Input::Text, u"13800138000"_s},
            {u"会员级别"_s, 5, Input::Text, u"二级会员"_s}};
}

class RecordSheetTest : public test::PrintLayoutFixture
{
protected:
    RecordSheetTest() { forget(kSheetLayout); }

    // Answers the lines of a memo, or nullopt when no field is one.
    std::optional<QStringList> prepare(const QList<SheetField> &fields)
    {
        client::PrintLayoutStore store(*health_, kSheetLayout);
        return client::PrepareRecordSheet(store, fields);
    }

    QList<PrintRow> top() { return client::GroupRows(rowsOf(kSheetLayout), u"上部"_s); }

    // Puts an item into the layout directly, as if it had not come from a field.
    void addItem(const QString &group, const QString &caption, const QString &ptype)
    {
        PrintRow row;
        row.setname = group;
        row.cfname = caption;
        row.ptype = ptype;
        row.ord = 9;
        client::PrintLayoutStore(*health_, kSheetLayout).append(row);
    }
};

// The last two characters are cut whatever they are and the ending is added, so a kind's name
// decides which layout it prints with.
TEST(RecordSheetName, IsTheKindWithoutItsLastTwoCharactersAndZiLiaoDaYin)
{
    EXPECT_EQ(client::RecordSheetName(u"零售客户录入"_s), kSheetLayout);
    EXPECT_EQ(client::RecordSheetName(u"客户病历录入"_s), u"客户病历资料打印"_s);
}

TEST_F(RecordSheetTest, TheFirstPrintMakesAnItemPerFieldAndTheSecondOnlyRefreshesThem)
{
    EXPECT_EQ(prepare(Customer(u"王小明"_s)), std::nullopt) << "no memo, no lines";
    QList<PrintRow> items = top();
    ASSERT_EQ(items.size(), 5);
    // The caption serves as idstring too, and 60 is the width of an item that has just been made.
    for (const PrintRow &item : items)
        EXPECT_EQ(std::tuple(item.ptype, item.width, item.ifp, item.idstring),
                  std::tuple(u"名+值"_s, 60.0, u"true"_s, item.cfname));
    const PrintRow name = only(items, u"上部"_s, u"全名"_s);
    EXPECT_EQ(std::tuple(name.ord, name.content, name.pname), std::tuple(2, u"王小明"_s, kSheetLayout));

    // What the user sets in the print dialog stays.
    health_->execute(u"UPDATE printset SET width = 80, ifp = 'false', lft = 30 WHERE pname = ? AND cfname = '全名'"_s,
                     {kSheetLayout});
    // Only the name differs from the first print, so any other change in the item would come from
    // the refresh itself.
    prepare(Customer(u"王明"_s));
    items = top();
    EXPECT_EQ(items.size(), 5);
    const PrintRow renamed = only(items, u"上部"_s, u"全名"_s);
    EXPECT_EQ(std::tuple(renamed.content, renamed.width, renamed.ifp, renamed.lft),
              std::tuple(u"王明"_s, 80.0, u"false"_s, 30.0));
    EXPECT_EQ(rowsOf(kSheetLayout).size(), 5) << "nothing but the items, no footer";
}

TEST_F(RecordSheetTest, ARenamedCaptionLosesItsOldItemWhileOtherItemsStay)
{
    prepare(Customer(u"王小明"_s));
    // No field has this caption, yet the item stays: its type is not the one the print gives its
    // own items.
    addItem(u"上部"_s, u"会员卡"_s, u"名"_s);    // added in the print dialog
    addItem(u"下部"_s, u"旧字段"_s, u"名+值"_s); // not a top item
    QList<SheetField> fields = Customer(u"王小明"_s, u"移动电话"_s);
    fields.append({u"地址"_s, 6, Input::None, {}}); // a row without a control
    prepare(fields);
    const QList<PrintRow> rows = rowsOf(kSheetLayout);
    // The item is found by its caption, so a rename is one item gone and one made, without the old
    // one's width or place.
    EXPECT_FALSE(client::FindItem(rows, u"上部"_s, u"手机"_s));
    EXPECT_EQ(only(rows, u"上部"_s, u"移动电话"_s).content, u"13800138000"_s);
    EXPECT_FALSE(client::FindItem(rows, u"上部"_s, u"地址"_s)) << "a field without a control makes no item";
    EXPECT_TRUE(client::FindItem(rows, u"上部"_s, u"会员卡"_s));
    EXPECT_TRUE(client::FindItem(rows, u"下部"_s, u"旧字段"_s));

    // A field without a control still keeps its item.
    addItem(u"上部"_s, u"地址"_s, u"名+值"_s);
    // The same field made no item above, but its caption is still in the list, and that is enough
    // to keep an item that exists.
    prepare(fields);
    EXPECT_TRUE(client::FindItem(rowsOf(kSheetLayout), u"上部"_s, u"地址"_s));
}

TEST_F(RecordSheetTest, AMemoPrintsItsLinesAndThoseOfTheLastMemoAreHandedOver)
{
    QList<SheetField> fields = Customer(u"王小明"_s);
    fields.append({u"备注"_s, 6, Input::Memo, u"第一行\n第二行"_s});
    fields.append({u"病史"_s, 7, Input::Memo, u"近视\n散光\n"_s});
    fields.append({u"照片"_s, 8, Input::Picture, {}});
    // Both memos get items, but only the lines of the later one are handed over. Its text ends in
    // a line break, which leaves an empty third line.
    EXPECT_EQ(prepare(fields), (QStringList{u"近视"_s, u"散光"_s, QString()}));
    QList<PrintRow> rows = rowsOf(kSheetLayout);
    const PrintRow memo = only(rows, u"上部"_s, u"备注"_s);
    EXPECT_EQ(std::tuple(memo.ptype, memo.content, memo.width, memo.height),
              std::tuple(u"名+多行"_s, u"第一行\n第二行"_s, 60.0, 15.0));
    const PrintRow picture = only(rows, u"上部"_s, u"照片"_s);
    // A picture gets the same type of item as a text, with empty content.
    EXPECT_EQ(std::tuple(picture.ptype, picture.content), std::tuple(u"名+值"_s, QString()));

    // A picture gives no value: what its item holds stays.
    health_->execute(u"UPDATE printset SET content = '见附页' WHERE pname = ? AND cfname = '照片'"_s, {kSheetLayout});
    prepare(fields);
    // With a text field the content would have been overwritten by this second print.
    EXPECT_EQ(only(rowsOf(kSheetLayout), u"上部"_s, u"照片"_s).content, u"见附页"_s);
}

} // namespace record_sheet_test
