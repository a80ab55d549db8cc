#include "client/print/label_call.h"

#include "client/print/tftmprintset.h"

namespace kalvo::client {

void ShowLabelDialog(TFmain &main, const LabelCall &call, QWidget *parent)
{
    TFtmprintset dialog(main, parent);
    dialog.PrintName = call.layoutName;
    dialog.LabelSource = call.labelSource;
    dialog.BarcodeLength = call.barcodeLength;
    dialog.LabelRows = call.labelRows;
    dialog.GoodsData = call.goodsData;
    dialog.exec();
}

} // namespace kalvo::client
