/*
 * Carries a window's label request into the modal label dialog, turns goods rows into the text
 * table it takes, and asks about converting goods numbers.
 */
#include "client/print/label_call.h"

#include "client/print/tftmprintset.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void ShowLabelDialog(ClientContext &context, const LabelCall &call, QWidget *parent)
{
    TFtmprintset dialog(context, parent);
    dialog.PrintName = call.layoutName;
    dialog.LabelSource = call.labelSource;
    dialog.BarcodeLength = call.barcodeLength;
    dialog.LabelRows = call.labelRows;
    dialog.GoodsData = call.goodsData;
    // exec() returns when the dialog closes, so `call.labelRows` must stay alive until then.
    dialog.exec();
}

report::ReportData LabelGoodsData(const db::RowSet &goods)
{
    report::ReportData data;
    for (const db::Column &column : goods.columns())
        data.columns << column.name;
    for (const db::Row &row : goods) {
        QStringList texts;
        for (qsizetype column = 0; column < goods.columnCount(); ++column)
            texts << row.text(column);
        data.rows << texts;
    }
    return data;
}

bool NumberConversionWanted()
{
    // The second question appears only after a yes to the first.
    return ui::AskYesNo(u"标签是否包含条码,如果包含条码，系统将会把不符合条码编码规范的商品编码转换为规范的编码？"_s) &&
           ui::AskYesNo(u"请再次确认是否让系统自动转换商品编号？"_s);
}

} // namespace kalvo::client
