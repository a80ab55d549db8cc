#include "client/print/report_builder.h"

#include "platform/report/report_output.h"
#include "tests/client/print/layout_rows.h"
#include "tests/platform/report/output_tools.h"
#include "tests/support/qstring_printer.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalvo;
using namespace kalvo::test;
using client::PrintRow;

namespace {

// A wholesale document's layout: titles, header items, three columns, a
// total below the table and the usual footer.
QList<PrintRow> WholesaleLayout()
{
    QList<PrintRow> rows = A4Layout();
    rows << TitleRow(QStringLiteral("大标题"), QStringLiteral("批发单"), 18)
         << TitleRow(QStringLiteral("小标题"), QStringLiteral("华东商贸有限公司"), 12)
         << ItemRow(QStringLiteral("上部"), QStringLiteral("名+值"), QStringLiteral("客户"), 63, QStringLiteral("东方百货"))
         << ItemRow(QStringLiteral("上部"), QStringLiteral("名+值"), QStringLiteral("单号"), 63, QStringLiteral("PF000123"))
         << ColumnRow(QStringLiteral("行号"), 1, 10) << ColumnRow(QStringLiteral("商品名称"), 2, 60)
         << ColumnRow(QStringLiteral("数量"), 3, 25)
         << ItemRow(QStringLiteral("下部"), QStringLiteral("名+值+线"), QStringLiteral("合计金额"), 80, QStringLiteral("1234.5"))
         << ItemRow(QStringLiteral("表尾"), QStringLiteral("名+值"), QStringLiteral("操作员"), 50, QStringLiteral("王五"))
         << ItemRow(QStringLiteral("表尾"), QStringLiteral("打印日期"), QStringLiteral("打印日期"), 70)
         << ItemRow(QStringLiteral("表尾"), QStringLiteral("页号"), QStringLiteral("页号"), 30);
    return rows;
}

report::ReportData Lines(int count)
{
    report::ReportData data{{QStringLiteral("AB1"), QStringLiteral("AB2"), QStringLiteral("AB3")}, {}};
    for (int i = 1; i <= count; ++i)
        data.rows.append({QString::number(i), QStringLiteral("衬衫%1号").arg(i), QString::number(i * 2)});
    return data;
}

} // namespace

TEST(ReportRenderingTest, ABuiltDocumentReadsBackFromItsPdf)
{
    KALVO_REQUIRE_TOOL(QStringLiteral("pdftotext"));
    const client::BuildResult built = client::BuildReportPage({WholesaleLayout(), Lines(60), {}, QStringLiteral("2026-12-14")});
    ASSERT_TRUE(built.page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wholesale.pdf"));
    ASSERT_TRUE(report::WritePdf({*built.page}, path));

    const QStringList sheets = PdfText(path).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(sheets.size(), 2);
    for (const char *text : {"批发单", "华东商贸有限公司", "客户：", "东方百货", "PF000123", "衬衫1号"})
        EXPECT_TRUE(sheets[0].contains(QString::fromUtf8(text))) << text;
    for (const char *text : {"衬衫60号", "120", "合计金额：", "1234.5"})
        EXPECT_TRUE(sheets[1].contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(sheets[1].contains(QStringLiteral("批发单")));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(sheets[i].contains(QStringLiteral("商品名称"))) << i;
        EXPECT_TRUE(sheets[i].contains(QStringLiteral("王五"))) << i;
        EXPECT_TRUE(sheets[i].contains(QStringLiteral("2026-12-14"))) << i;
        EXPECT_TRUE(sheets[i].contains(QRegularExpression(QStringLiteral("页号：\\s*%1\\b").arg(i + 1))))
            << sheets[i].toStdString();
    }
}
