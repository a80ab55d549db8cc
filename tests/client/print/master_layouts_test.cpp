// The print layouts a fresh "health" is delivered with for the master-data
// lists and for the envelopes to partners.

#include "client/print/print_table.h"
#include "tests/client/print/print_layout_fixture.h"

namespace master_layouts_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::PrintRow;

// These tests read what the database was delivered with and prepare no layout of their own, so a
// failure points at the shipped rows.
class MasterLayoutsTest : public test::PrintLayoutFixture
{
protected:
    // The captions of the kind's shown list columns, in order.
    QStringList shownColumns(const QString &kind)
    {
        // A column counts as shown when its `ifw` is 'true' and its `ord` is above 0. The sort by
        // `ord` matters because the result is compared as an ordered list.
        QStringList captions;
        for (const db::Row &row :
             health_->query(u"SELECT cfname FROM writeset WHERE wname = ? AND setname = '主表字段' "
                            "AND ifw = 'true' AND ord > 0 ORDER BY ord"_s,
                            {kind}))
            captions << row.text(0);
        return captions;
    }
};

TEST_F(MasterLayoutsTest, EachListPrintsTheKindsShownColumnsUnderItsCaption)
{
    // The first word builds two names, and the second is the expected title. For "商品" the layout
    // is "商品打印", the field list is that of "商品录入" and the title reads "商品信息".
    const QList<std::pair<QString, QString>> lists{
        {u"零售客户"_s, u"零售客户信息"_s}, {u"批发客户"_s, u"批发客户信息"_s}, {u"供货商"_s, u"供货商信息"_s},
        {u"员工"_s, u"职员信息"_s},         {u"分店仓库"_s, u"分店仓库信息"_s}, {u"科目"_s, u"科目信息"_s},
        {u"银行帐户"_s, u"银行帐户信息"_s}, {u"费用类型"_s, u"费用类型信息"_s}, {u"其它收入"_s, u"其它收入信息"_s},
        {u"固定资产"_s, u"固定资产信息"_s}, {u"商品"_s, u"商品信息"_s},         {u"镜片"_s, u"镜片信息"_s},
        {u"镜架"_s, u"镜架信息"_s},         {u"隐形眼镜"_s, u"隐形眼镜信息"_s}, {u"设备"_s, u"设备信息"_s},
        {u"其它商品"_s, u"其它商品信息"_s}, {u"服务项目"_s, u"服务项目信息"_s}, {u"客户病历"_s, u"客户病历信息"_s}};
    for (const auto &[word, caption] : lists) {
        const QString name = word + u"打印"_s;
        const QList<PrintRow> rows = rowsOf(name);
        // The lookup gives a pointer that the next line dereferences, so a missing title has to
        // end the test here.
        ASSERT_TRUE(client::FindSetting(rows, u"大标题"_s)) << name.toStdString();
        EXPECT_EQ(client::FindSetting(rows, u"大标题"_s)->cfname, caption);
        QStringList printed, fields;
        for (const PrintRow &column : client::GroupRows(rows, u"表格"_s)) {
            printed << column.cfname;
            fields << column.efname;
        }
        const QStringList shown = shownColumns(word + u"录入"_s);
        // Without this check, a kind with no shown columns would still match a layout that holds
        // just the row numbers.
        EXPECT_FALSE(shown.isEmpty()) << name.toStdString();
        EXPECT_EQ(printed, QStringList{u"行号"_s} + shown) << name.toStdString();
        // One more name than there are shown columns, since the row numbers take the first.
        EXPECT_EQ(fields, client::PrintColumnNames(int(shown.size() + 1))) << name.toStdString();
        EXPECT_EQ(only(rows, u"表尾"_s, u"操作员"_s).ptype, u"名+值"_s);
    }
}

TEST_F(MasterLayoutsTest, AnEnvelopePlacesEachValueWithoutTitles)
{
    // The three envelopes are held to the same paper, margins and places, so a change to one
    // layout has to be made to the others as well.
    for (const QString &name : {u"零售客户信封打印"_s, u"批发客户信封打印"_s, u"供货商信封打印"_s}) {
        const QList<PrintRow> rows = rowsOf(name);
        const PrintRow *paper = client::FindSetting(rows, u"打印纸"_s);
        ASSERT_TRUE(paper) << name.toStdString();
        EXPECT_EQ(std::tuple(paper->pagesize, paper->width, paper->height), std::tuple(u"自定义"_s, 220.0, 110.0));
        const PrintRow *margins = client::FindSetting(rows, u"页边距"_s);
        // In the margin row `width` and `height` are the right and bottom margins, not a size.
        EXPECT_EQ(std::tuple(margins->lft, margins->tp, margins->width, margins->height),
                  std::tuple(10.0, 3.0, 10.0, 3.0));
        // The title rows must exist, as they are dereferenced here. An envelope goes without
        // titles by leaving their captions empty.
        EXPECT_EQ(client::FindSetting(rows, u"大标题"_s)->cfname, QString());
        EXPECT_EQ(client::FindSetting(rows, u"小标题"_s)->cfname, QString());
        EXPECT_TRUE(client::GroupRows(rows, u"表格"_s).isEmpty());
        QStringList places;
        for (const PrintRow &item : client::GroupRows(rows, u"上部"_s)) {
            // The `idstring` has to equal the caption for every item of the envelope.
            EXPECT_EQ(std::tuple(item.ptype, item.ifp, item.idstring), std::tuple(u"数据值"_s, u"true"_s, item.cfname));
            // Caption, left, top and width go into one string, so a misplaced item shows up in the
            // failure message with its figures.
            places << u"%1 %2,%3 %4"_s.arg(item.cfname).arg(item.lft).arg(item.tp).arg(item.width);
        }
        // The six postcode digits are 7 wide and start 8 apart, from 15 to 55, which leaves 1
        // between them. The sender's telephone ends at 100 + 65 = 165, before the postcode at 170.
        EXPECT_EQ(places, (QStringList{u"第1位邮编 15,12 7"_s, u"第2位邮编 23,12 7"_s, u"第3位邮编 31,12 7"_s,
                                       u"第4位邮编 39,12 7"_s, u"第5位邮编 47,12 7"_s, u"第6位邮编 55,12 7"_s,
                                       u"通信地址 30,35 150"_s, u"收信人 45,55 130"_s, u"收信人电话 45,65 130"_s,
                                       u"本单位名称 100,85 100"_s, u"本单位地址 100,92 100"_s,
                                       u"本单位电话 100,99 65"_s, u"本单位邮编 170,99 30"_s}));
    }
}

} // namespace master_layouts_test
