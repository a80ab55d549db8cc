// What the master-data list's prints write, without widgets, in a local
// "health": the list's "表格" rows and print table, and an envelope's items.

#include "client/masterdata/envelope_print.h"
#include "client/masterdata/list_grid.h"
#include "client/masterdata/list_kinds.h"
#include "client/masterdata/list_printed.h"
#include "client/print/print_table.h"
#include "tests/client/print/print_layout_fixture.h"

namespace list_print_preparation_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::PrintRow;

// Prepares prints against a local database and reads back what they wrote. For a list, show lays
// out and fills the grid, and print then turns that grid into captions and rows, brings the stored
// layout in line with them and fills the print table, so show must come first. For an envelope,
// partner and company texts go straight into the layout's items. Layout rows outlast a call, so a
// test that needs a bare start calls forget first.
class ListPrintPreparationTest : public test::PrintLayoutFixture
{
protected:
    // A list with "行号" and `titles`, one record per row of `cells`.
    void show(const QStringList &titles, const QList<QStringList> &cells)
    {
        QList<client::ListGridColumn> columns;
        // The id goes in front of the titled fields because the grid keeps the first field in its
        // hidden column.
        QList<db::Column> fields{{u"id"_s, db::ColumnType::Integer}};
        for (const QString &title : titles) {
            columns.append({title, 80});
            fields.append({title, db::ColumnType::Text});
        }
        db::RowSet list(fields);
        for (qsizetype row = 0; row < cells.size(); ++row) {
            // Ids count from 1. Nothing pads a short row, so each row of `cells` needs one text
            // for each title.
            QVariantList values{row + 1};
            for (const QString &cell : cells[row])
                values << cell;
            list.append(values);
        }
        grid_.layOut(columns);
        grid_.fill(list);
    }

    // Prepares the print of the list as "打印(&P)" does; answers the print table's columns.
    QStringList print(const QString &layoutName)
    {
        client::PrintLayoutStore store(*health_, layoutName);
        const client::PrintedList printed = client::PrintedListOf(grid_);
        // Deleted makes the layout drop the rows of columns that the list no longer shows. The
        // name passed last ends up as the content of the 操作员 item in the 表尾 group.
        client::PrepareListLayout(store, {layoutName, client::GoneColumns::Deleted}, printed, u"张三"_s);
        client::FillListTable(table_, printed);
        return table_.columns();
    }

    QList<PrintRow> columnsOf(const QString &layoutName) { return client::GroupRows(rowsOf(layoutName), u"表格"_s); }

    client::ListGrid grid_;
    // The table takes scratch_ while this object is being constructed, so the base class must have
    // set it in its constructor. Setting it in SetUp would be too late.
    client::PrintTable table_{*scratch_};
};

TEST_F(ListPrintPreparationTest, ARemovedColumnIsDeletedAndTheOthersKeepTheirWidthsAndChoices)
{
    const QString layout = client::ListLayoutName(u"批发客户录入"_s);
    ASSERT_EQ(layout, u"批发客户打印"_s);
    // Without this, rows already stored under the name could decide the columns and widths that
    // the first print is to create.
    forget(layout);
    show({u"编号"_s, u"全名"_s}, {{u"P01"_s, u"甲公司"_s}, {u"P02"_s, u"乙公司"_s}});
    // The row number takes the first column, so two titles give three names.
    EXPECT_EQ(print(layout), (QStringList{u"AB1"_s, u"AB2"_s, u"AB3"_s}));
    EXPECT_EQ(table_.read().rows,
              (QList<QStringList>{{u"1"_s, u"P01"_s, u"甲公司"_s}, {u"2"_s, u"P02"_s, u"乙公司"_s}}));
    QStringList keyed;
    for (const PrintRow &column : columnsOf(layout))
        keyed << column.cfname + u'=' + column.efname;
    EXPECT_EQ(keyed, (QStringList{u"行号=AB1"_s, u"编号=AB2"_s, u"全名=AB3"_s}));
    EXPECT_EQ(only(rowsOf(layout), u"表尾"_s, u"操作员"_s).content, u"张三"_s);

    // The user widens the name and leaves it unprinted, then hides the number.
    PrintRow name = only(rowsOf(layout), u"表格"_s, u"全名"_s);
    name.width = 44;
    name.ifp = u"false"_s;
    client::PrintLayoutStore(*health_, layout).update(name);
    show({u"全名"_s}, {{u"甲公司"_s}});
    EXPECT_EQ(print(layout), (QStringList{u"AB1"_s, u"AB2"_s}));
    EXPECT_EQ(table_.read().rows, (QList<QStringList>{{u"1"_s, u"甲公司"_s}}));
    EXPECT_FALSE(client::FindItem(rowsOf(layout), u"表格"_s, u"编号"_s));
    name = only(rowsOf(layout), u"表格"_s, u"全名"_s);
    // With 编号 gone, 全名 moves from third place to second and its efname from AB3 to AB2. The column
    // is thus matched by its caption, which is how the width and the print choice survive the new
    // name.
    EXPECT_EQ(std::tuple(name.efname, name.width, name.ifp), std::tuple(u"AB2"_s, 44.0, u"false"_s));
    EXPECT_EQ(columnsOf(layout).size(), 2);
}

TEST_F(ListPrintPreparationTest, TheShippedLayoutKeepsItsWidthsAtTheFirstPrint)
{
    const QString layout = client::ListLayoutName(u"员工录入"_s);
    // Read before any print and without forget, so this is the width the stored layout came with.
    const double shipped = only(rowsOf(layout), u"表格"_s, u"姓名"_s).width;
    // This makes sure that the comparison after the print is between real widths and not between
    // two zeros.
    EXPECT_GT(shipped, 10);
    show({u"编号"_s, u"姓名"_s}, {{u"E01"_s, u"张三"_s}});
    print(layout);
    EXPECT_EQ(only(rowsOf(layout), u"表格"_s, u"姓名"_s).width, shipped);
    EXPECT_EQ(client::FindSetting(rowsOf(layout), u"大标题"_s)->cfname, u"职员信息"_s);
}

TEST_F(ListPrintPreparationTest, AListWithoutRecordsPrintsNoRow)
{
    show({u"编号"_s}, {});
    // The grid keeps its blank rows even with no record in it, so the printed list has to leave
    // them out.
    EXPECT_TRUE(client::PrintedListOf(grid_).rows.isEmpty());
}

// The keys of partner_ are column titles of the list and those of company_ are names of company
// rows. Both maps hold a 邮编, so they are handed over separately, as merging them would lose one of
// the two postcodes. Tests change copies and leave these as they are.
class EnvelopeTest : public test::PrintLayoutFixture
{
protected:
    const QString layout_ = client::EnvelopeLayoutName(u"供货商录入"_s);
    const QHash<QString, QString> partner_{{u"编号"_s, u"G01"_s},    {u"全名"_s, u"甲供货商"_s},
                                           {u"联系人"_s, u"李四"_s}, {u"联系电话"_s, u"010-1234"_s},
                                           {u"邮编"_s, u"100080"_s}, {u"通信地址"_s, u"北京市海淀区"_s}};
    const QHash<QString, QString> company_{{u"单位全名"_s, u"本店"_s},
                                           {u"单位地址"_s, u"天津市"_s},
                                           {u"单位电话"_s, u"022-5678"_s},
                                           {u"邮编"_s, u"300000"_s}};

    // An empty answer means that the envelope is ready, and otherwise it is the message to show.
    // Each call opens its own store on the same layout, so a second call meets the items the first
    // one left.
    QString prepare(const QHash<QString, QString> &fields, const QHash<QString, QString> &company)
    {
        client::PrintLayoutStore store(*health_, layout_);
        return client::PrepareEnvelope(store, {fields, company});
    }

    // "caption=content" of the "上部" items, in `ord` order.
    QStringList items()
    {
        QStringList shown;
        for (const PrintRow &row : client::GroupRows(rowsOf(layout_), u"上部"_s))
            shown << row.cfname + u'=' + row.content;
        return shown;
    }

    QString content(const QString &caption) { return only(rowsOf(layout_), u"上部"_s, caption).content; }
};

TEST_F(EnvelopeTest, TheShippedItemsTakeThePartnerAndTheSenderAndKeepTheirPlaces)
{
    ASSERT_EQ(layout_, u"供货商信封打印"_s);
    EXPECT_EQ(prepare(partner_, company_), QString());
    // The postcode 100080 is spread over six items, one digit in each. 收信人 joins the name, the
    // contact and 〈收〉 with blanks, and the telephone gets its label in front, while the sender's
    // texts go in unchanged.
    EXPECT_EQ(items(),
              (QStringList{u"第1位邮编=1"_s, u"第2位邮编=0"_s, u"第3位邮编=0"_s, u"第4位邮编=0"_s, u"第5位邮编=8"_s,
                           u"第6位邮编=0"_s, u"通信地址=北京市海淀区"_s, u"收信人=甲供货商 李四 〈收〉"_s,
                           u"收信人电话=电话：010-1234"_s, u"本单位名称=本店"_s, u"本单位地址=天津市"_s,
                           u"本单位电话=022-5678"_s, u"本单位邮编=300000"_s}));
    const PrintRow sender = only(rowsOf(layout_), u"上部"_s, u"本单位邮编"_s);
    // Writing the content must not disturb where the item stands, so its position is compared
    // along with its type and print flag.
    EXPECT_EQ(std::tuple(sender.ptype, sender.ifp, sender.lft, sender.tp),
              std::tuple(u"数据值"_s, u"true"_s, 170.0, 99.0));
}

TEST_F(EnvelopeTest, MissingItemsAreAddedPrintedAsValues)
{
    forget(layout_);
    EXPECT_EQ(prepare(partner_, company_), QString());
    const QList<PrintRow> rows = rowsOf(layout_);
    // Six postcode digits, the address, the recipient, the recipient's telephone and four sender
    // items make 13.
    EXPECT_EQ(client::GroupRows(rows, u"上部"_s).size(), 13);
    // The order numbers do not follow the digits, as the sixth one has 1. These three captions
    // sample the postcode, the recipient and the sender.
    for (const auto &[caption, ord] : {std::pair{u"第6位邮编"_s, 1}, {u"收信人"_s, 7}, {u"本单位电话"_s, 9}}) {
        const PrintRow row = only(rows, u"上部"_s, caption);
        EXPECT_EQ(std::tuple(row.ord, row.ptype, row.ifp, row.idstring),
                  std::tuple(ord, u"数据值"_s, u"true"_s, caption));
    }
}

TEST_F(EnvelopeTest, ThePartnersFieldsAsTheListShowsThem)
{
    struct Case {
        QString name;
        QHash<QString, QString> changes; // a null text: the column is not shown
        QString item;
        QString content;
    };
    const QList<Case> cases{
        {u"a five-digit postcode fills no box"_s, {{u"邮编"_s, u"10008"_s}}, u"第1位邮编"_s, QString()},
        {u"the postcode's last digit"_s, {}, u"第6位邮编"_s, u"0"_s},
        {u"no contact column"_s, {{u"联系人"_s, QString()}}, u"收信人"_s, u"甲供货商  〈收〉"_s},
        {u"no telephone column"_s, {{u"联系电话"_s, QString()}}, u"收信人电话"_s, u"电话："_s},
    };
    for (const Case &c : cases) {
        // A fresh copy keeps one case's changes out of the next.
        QHash<QString, QString> fields = partner_;
        for (const auto &[title, text] : c.changes.asKeyValueRange()) {
            // Only a null text removes the column. An empty text that is not null would be put in
            // as a shown but blank field.
            if (text.isNull())
                fields.remove(title);
            else
                fields.insert(title, text);
        }
        EXPECT_EQ(prepare(fields, company_), QString()) << c.name.toStdString();
        // The layout is shared by the cases, so each preparation must overwrite what the last one
        // left. The five-digit 10008 empties the boxes, and the next case needs its 0 back in the
        // sixth. Without a contact, the two blanks around it both remain.
        EXPECT_EQ(content(c.item), c.content) << c.name.toStdString();
    }
}

TEST_F(EnvelopeTest, AMissingColumnStopsWithItsMessageAfterTheItemsBeforeIt)
{
    // With the stored items gone, the ones counted at the end are those these calls wrote.
    forget(layout_);
    for (const QString &title : {u"全名"_s, u"通信地址"_s, u"邮编"_s}) {
        // One title is missing at a time, but the written items stay from turn to turn, so the
        // count below covers all three calls.
        QHash<QString, QString> fields = partner_;
        fields.remove(title);
        EXPECT_EQ(prepare(fields, company_), u"请点击设置按钮，然后选中"_s + title + u"项目。"_s);
    }
    // Only the address and the postcode were written, before the missing name stopped it.
    EXPECT_EQ(items().size(), 7);
    EXPECT_FALSE(client::FindItem(rowsOf(layout_), u"上部"_s, u"收信人"_s));
}

TEST_F(EnvelopeTest, AMissingCompanyRowLeavesItsItem)
{
    // This first call puts 022-5678 into the layout, so that the second has an earlier text to
    // leave alone.
    EXPECT_EQ(prepare(partner_, company_), QString());
    QHash<QString, QString> company = company_;
    company.remove(u"单位电话"_s);
    company.insert(u"单位全名"_s, u"新店"_s);
    // A company row that is absent brings no message, unlike a missing name, address or postcode
    // of the partner, and the other sender items are still renewed.
    EXPECT_EQ(prepare(partner_, company), QString());
    EXPECT_EQ(content(u"本单位电话"_s), u"022-5678"_s);
    EXPECT_EQ(content(u"本单位名称"_s), u"新店"_s);
}

} // namespace list_print_preparation_test
