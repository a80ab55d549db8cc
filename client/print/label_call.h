#pragma once
// How a window prints goods labels through the label dialog "条码打印设置":
// the goods list hands over its goods, one label row each; a purchase
// document hands over its label rows (the goods columns and `sl`), printed
// one label per piece.

#include "platform/db/row_set.h"
#include "platform/report/report_page.h"

class QWidget;

namespace kalvo::client {

class PrintTable;
class ClientContext;

inline const QString kLabelLayout = QStringLiteral("商品标签打印");
inline const QString kPurchaseLabels = QStringLiteral("进货标签打印");

struct LabelCall {
    QString layoutName = kLabelLayout;
    QString labelSource;             // kPurchaseLabels for document lines, empty for the goods list
    int barcodeLength = 0;           // length of the goods numbers (8 or 13 for EAN numbers)
    PrintTable *labelRows = nullptr; // document lines with `sl`, for kPurchaseLabels
    report::ReportData goodsData;    // the goods list's rows, otherwise
};

void ShowLabelDialog(ClientContext &context, const LabelCall &call, QWidget *parent);

// The goods rows as the dialog takes them: every column, as text.
report::ReportData LabelGoodsData(const db::RowSet &goods);

// Asks whether the labels carry barcodes, then again whether the goods
// numbers are to be made EAN codes; true for two yeses.
bool NumberConversionWanted();

} // namespace kalvo::client
