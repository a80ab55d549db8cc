/*
 * Takes a whole document through building, PDF output and text extraction, to check what can be
 * read on each sheet. WholesaleLayout supplies the rows and LineData the table contents; WritePdf
 * writes the built page and pdftotext reads it back. Sixty lines run over onto a second sheet,
 * which separates the bands that repeat from those that print once.
 */
#include "client/print/report_builder.h"

#include "platform/report/report_output.h"
#include "tests/client/print/layout_rows.h"
#include "tests/platform/report/output_tools.h"
#include "tests/support/qstring_printer.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace report_rendering_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace kalvo::test;
using client::PrintRow;

// A wholesale document's layout: titles, header items, three columns, a
// total below the table and the usual footer.
QList<PrintRow> WholesaleLayout()
{
    QList<PrintRow> rows = A4Layout();
    rows << TitleRow(u"大标题"_s, u"批发单"_s, 18) << TitleRow(u"小标题"_s, u"华东商贸有限公司"_s, 12)
         << ItemRow(u"上部"_s, u"名+值"_s, u"客户"_s, 63, u"东方百货"_s)
         << ItemRow(u"上部"_s, u"名+值"_s, u"单号"_s, 63, u"PF000123"_s) << ColumnRow(u"行号"_s, 1, 10)
         << ColumnRow(u"商品名称"_s, 2, 60) << ColumnRow(u"数量"_s, 3, 25)
         << ItemRow(u"下部"_s, u"名+值+线"_s, u"合计金额"_s, 80, u"1234.5"_s)
         << ItemRow(u"表尾"_s, u"名+值"_s, u"操作员"_s, 50, u"王五"_s)
         << ItemRow(u"表尾"_s, u"打印日期"_s, u"打印日期"_s, 70) << ItemRow(u"表尾"_s, u"页号"_s, u"页号"_s, 30);
    return rows;
}

report::ReportData LineData(int count)
{
    // AB1 to AB3 are the field names the builder gives to columns 1 to 3, so each row must list
    // its values in that order. Row 60 reads 60, 衬衫60号, 120.
    report::ReportData data{{u"AB1"_s, u"AB2"_s, u"AB3"_s}, {}};
    for (int i = 1; i <= count; ++i)
        data.rows.append({QString::number(i), u"衬衫%1号"_s.arg(i), QString::number(i * 2)});
    return data;
}

TEST(ReportRenderingTest, ABuiltDocumentReadsBackFromItsPdf)
{
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    const client::BuildResult built = client::BuildReportPage({WholesaleLayout(), LineData(60), {}, u"2026-12-14"_s});
    ASSERT_TRUE(built.page);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"wholesale.pdf"_s);
    ASSERT_TRUE(report::WritePdf({*built.page}, path));

    // pdftotext ends each page with a form feed, so the split leaves an empty last part that must
    // be dropped.
    const QStringList sheets = PdfText(path).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(sheets.size(), 2);
    for (const char *text : {"批发单", "华东商贸有限公司", "客户：", "东方百货", "PF000123", "衬衫1号"})
        EXPECT_TRUE(sheets[0].contains(QString::fromUtf8(text))) << text;
    for (const char *text : {"衬衫60号", "120", "合计金额：", "1234.5"})
        EXPECT_TRUE(sheets[1].contains(QString::fromUtf8(text))) << text;
    // The title stays on the first sheet, while the column header and the footer return on both.
    EXPECT_FALSE(sheets[1].contains(u"批发单"_s));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(sheets[i].contains(u"商品名称"_s)) << i;
        EXPECT_TRUE(sheets[i].contains(u"王五"_s)) << i;
        EXPECT_TRUE(sheets[i].contains(u"2026-12-14"_s)) << i;
        // The pattern allows white space between name and number, and the word boundary keeps page
        // 1 from matching 10.
        EXPECT_TRUE(sheets[i].contains(QRegularExpression(u"页号：\\s*%1\\b"_s.arg(i + 1)))) << sheets[i].toStdString();
    }
}

} // namespace report_rendering_test
