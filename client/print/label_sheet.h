#pragma once
// The label sheet: a report page of goods labels built from the label
// layout's rows. The title band carries the titles and, when one kind of
// label is printed, as many labels of the stored values as fit on the page;
// when several kinds are printed, the detail band carries one row of
// identical labels per goods row, the barcode of its "number" and the
// values of its columns. A row holds as many labels as fit across (the
// count a purchase's pieces are divided by, too); one kind stops at the
// bottom margin. A barcode is as wide as its printed symbology needs.

#include "client/print/label_settings.h"

namespace kalvo::client {

inline const QString kUnencodableNumbers = QStringLiteral("有商品编号不符合条码编码规范，这些标签没有打印条码。");

struct LabelSheetInput {
    QList<PrintRow> rows;     // the label layout, ordered by `setname` and `ord`
    report::ReportData goods; // the goods rows, for several kinds
    int barcodeLength = 0;    // the length of the goods numbers
};

struct LabelSheet {
    std::optional<report::ReportPage> page;
    QString refusal;                             // why there is no page
    LabelBarcode barcode = LabelBarcode::Code39; // the symbology printed
    bool unencodable = false; // some labels print no barcode: their number does not fit the symbology
};

// The symbology printed: an EAN type follows the numbers' length (8 or 13).
LabelBarcode PrintedBarcode(LabelBarcode chosen, int barcodeLength);
// The width of the barcode on a label, by symbology.
double BarcodeWidth(LabelBarcode barcode);

LabelSheet BuildLabelSheet(const LabelSheetInput &input);

// The sheet's page; tells the user why there is none, or that some labels
// print no barcode.
std::optional<report::ReportPage> LabelSheetPage(const LabelSheet &sheet);

} // namespace kalvo::client
