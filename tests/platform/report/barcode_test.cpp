/*
 * Checks barcodes at three depths: which texts a symbology accepts, whether printed symbols can be
 * read back, and how much of its box a drawn symbol fills. The printing test sends a page through
 * WritePdf() and has outside tools render and decode it, so it skips where they are missing. The
 * drawing test needs no tools: it paints straight onto an image and measures the dark pixels.
 */
#include "platform/report/barcode.h"
#include "platform/report/report_output.h"

#include "tests/platform/report/output_tools.h"
#include "tests/support/qstring_printer.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace barcode_test {

using namespace Qt::StringLiterals;

using namespace kalvo::report;
using namespace kalvo::test;

TEST(BarcodeTest, OnlyTextsTheSymbologyHoldsAreEncodable)
{
    struct Case {
        BarcodeType type;
        const char *text;
        bool encodable;
    };
    // The last digit of an EAN is a check digit. For 690123456789 the digits weighted 1, 3, 1, 3
    // and so on sum to 128, so 2 completes it to 130 and 1 is wrong. For EAN-8 the weights start
    // with 3: 9638507 gives 86, so 4 is right and 5 is not.
    const Case cases[] = {
        {BarcodeType::Ean13, "6901234567892", true},
        {BarcodeType::Ean13, "6901234567891", false},
        {BarcodeType::Ean13, "690123456789", false},
        {BarcodeType::Ean13, "96385074", false},
        {BarcodeType::Ean13, "69012345678A2", false},
        {BarcodeType::Ean8, "96385074", true},
        {BarcodeType::Ean8, "96385075", false},
        {BarcodeType::Ean8, "6901234567892", false},
        {BarcodeType::Code39, "KALVO-39", true},
        {BarcodeType::Code39, "12A", true},
        {BarcodeType::Code39, "", false},
        {BarcodeType::Code39, "条码", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BarcodeEncodable(c.type, QString::fromUtf8(c.text)), c.encodable) << c.text;
}

TEST(BarcodeTest, PrintedSymbolsDecodeToTheirTexts)
{
    KALVO_REQUIRE_TOOL(u"pdftoppm"_s);
    KALVO_REQUIRE_TOOL(u"zbarimg"_s);
    struct Symbol {
        BarcodeType type;
        const char *text;
        double width;
    };
    // The last two are refused: a wrong check digit, and EAN-8 digits asked as EAN-13.
    const Symbol symbols[] = {{BarcodeType::Ean13, "6901234567892", 33},
                              {BarcodeType::Ean8, "96385074", 23},
                              {BarcodeType::Code39, "KALVO-39", 45},
                              {BarcodeType::Ean13, "6901234567891", 33},
                              {BarcodeType::Ean13, "96385074", 33}};
    ReportPage page;
    // The five symbols are 15 high and start 25 apart, so the last spans 100 to 115 and stays
    // inside the band. The gaps keep neighbouring symbols from being read together.
    page.title.height = 150;
    double top = 0;
    for (const Symbol &symbol : symbols) {
        ReportItem item;
        item.kind = ItemKind::Barcode;
        item.barcode = symbol.type;
        item.text = QString::fromUtf8(symbol.text);
        item.left = 20;
        item.top = top;
        item.width = symbol.width;
        item.height = 15;
        page.title.items.append(item);
        top += 25;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"labels.pdf"_s);
    ASSERT_TRUE(WritePdf({page}, path));

    QStringList found = PdfBarcodes(path);
    // The decoder's order need not follow the page, so the list is sorted before the comparison.
    found.sort();
    // Equality also proves the refusals: neither of the last two symbols may leave anything
    // readable behind.
    EXPECT_EQ(found, (QStringList{u"CODE-39:KALVO-39"_s, u"EAN-13:6901234567892"_s, u"EAN-8:96385074"_s}));
    // The last six digits form one printed group of an EAN-13; the full number may be broken by
    // gaps in the extracted text.
    EXPECT_TRUE(PdfText(path).contains(u"567892"_s)); // the digits under the bars
}

// The extent of the black pixels of `image` that lie in runs of at least
// half its height: the bars, not the digits under them.
QRect BarsExtent(const QImage &image)
{
    QRect bars;
    for (int x = 0; x < image.width(); ++x) {
        int top = -1;
        // Goes one row past the image, where `black` is false without reading a pixel. That closes
        // a run reaching the bottom edge, which would otherwise be missed.
        for (int y = 0; y <= image.height(); ++y) {
            const bool black = y < image.height() && qGray(image.pixel(x, y)) < 128;
            if (black && top < 0)
                top = y;
            if (!black && top >= 0) {
                // In an image 220 pixels high a run counts from 110 pixels on, far more than a
                // stroke of a digit reaches.
                if (y - top >= image.height() / 2)
                    bars |= QRect(x, top, 1, y - top);
                top = -1;
            }
        }
    }
    return bars;
}

TEST(BarcodeTest, BarsFillTheBoxLessQuietZonesAndDigits)
{
    constexpr int kPixelsPerMm = 20;
    struct Case {
        BarcodeType type;
        const char *text;
        QSizeF sizeMm;
    };
    const Case cases[] = {{BarcodeType::Ean8, "96385074", {23, 11}},
                          {BarcodeType::Ean13, "6901234567892", {33, 15}},
                          {BarcodeType::Code39, "KALVO-39", {45, 11}}};
    for (const Case &c : cases) {
        QImage image((c.sizeMm * kPixelsPerMm).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ASSERT_TRUE(DrawBarcode(painter, image.rect(), c.type, QString::fromUtf8(c.text)));
        // Painting must be finished before the pixels are read.
        painter.end();
        const QRect bars = BarsExtent(image);
        // For the 23 by 11 mm EAN-8 the image is 460 by 220 pixels, so the bars must be wider than
        // 368 and higher than 154, and must end above the last row, 219.
        EXPECT_GT(bars.width(), 0.8 * image.width()) << c.text;
        EXPECT_GT(bars.height(), 0.7 * image.height()) << c.text;
        EXPECT_LT(bars.bottom(), image.height() - 1) << c.text << ": no room left for the digits";
    }
}

} // namespace barcode_test
