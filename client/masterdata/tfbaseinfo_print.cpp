// The list window's prints: the list as shown, an envelope to the partner of
// the current row, and barcode labels for the goods of the last search.

#include "client/core/account_settings.h"
#include "client/core/setting_rows.h"
#include "client/masterdata/choose_query.h"
#include "client/masterdata/envelope_print.h"
#include "client/masterdata/list_kinds.h"
#include "client/masterdata/list_printed.h"
#include "client/masterdata/record_kinds.h"
#include "client/masterdata/tfbaseinfo.h"
#include "client/print/goods_numbers.h"
#include "client/print/label_call.h"
#include "client/print/label_sample.h"
#include "client/print/print_call.h"
#include "client/shell/client_context.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kNumberTitle = u"商品编号"_s;

// The account set's "本单位信息" rows, `name` → `f_value` (the lowest id's of a name).
QHash<QString, QString> CompanyRows(RemoteData &data)
{
    const SettingsRows rows{.columns = u"name,f_value"_s, .groups = {u"本单位信息"_s}, .inIdOrder = true};
    return SettingValuesByName(AccountSettings(data).read(DataSetProvider1, rows));
}

} // namespace

void TFbaseinfo::SpeedButton5Click()
{
    PrintList(context_, {ListLayoutName(BaseKind), GoneColumns::Deleted, false, std::nullopt}, PrintedListOf(grid_),
              this);
}

void TFbaseinfo::SpeedButton7Click()
{
    if (IsPartnerKind(BaseKind))
        PrintEnvelope();
    else if (IsGoodsKind(BaseKind))
        PrintLabels();
}

void TFbaseinfo::PrintEnvelope()
{
    const int row = currentRow();
    if (grid_.text(row, 1).isEmpty())
        return;
    const QString layoutName = EnvelopeLayoutName(BaseKind);
    PrintLayoutStore store(context_.settingsDatabase(), layoutName);
    const QString refusal = PrepareEnvelope(store, {ShownFieldsOf(grid_, row), CompanyRows(context_.data())});
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    ShowPrintDialog(context_, {layoutName, nullptr, std::nullopt}, this);
}

void TFbaseinfo::PrintLabels()
{
    const int row = currentRow();
    const std::optional<qint64> sampleId = IdIn(grid_.id(row));
    if (!sampleId)
        return;
    if (!goodsSearch_) {
        ui::ShowMessage(u"请先查询出需要打印标签的商品后再进行此项操作。"_s);
        return;
    }
    const int numberColumn = grid_.columnTitled(kNumberTitle);
    if (numberColumn >= 0 && NumberConversionWanted() && !convertNumbers(numberColumn))
        return;
    const db::RowSet sample =
        context_.data().open(DataSetProvider1, u"select * from goods where id="_s + QString::number(*sampleId));
    if (!sample.isEmpty()) {
        PrintLayoutStore store(context_.settingsDatabase(), kLabelLayout);
        WriteLabelSample(store, sample.first(), std::nullopt);
    }
    LabelCall call;
    // Without a number column, the stored number of the current goods.
    const QString number = numberColumn >= 0  ? grid_.text(row, numberColumn)
                           : sample.isEmpty() ? QString()
                                              : sample.first().text(u"number");
    call.barcodeLength = int(number.size());
    call.goodsData = LabelGoodsData(context_.data().open(DataSetProvider1, SearchedGoodsSql(*goodsSearch_)));
    ShowLabelDialog(context_, call, this);
}

// Makes the numbers of the listed goods EAN codes, stored and shown; false,
// with the refused row current and nothing stored, when one cannot be.
bool TFbaseinfo::convertNumbers(int numberColumn)
{
    QList<GoodsNumber> lines;
    for (int row = 0; row < grid_.rowCount() && !grid_.id(row).isEmpty(); ++row)
        lines.append({IdIn(grid_.id(row)).value_or(0), grid_.text(row, numberColumn)});
    const NumberConversion conversion = ConvertGoodsNumbers(context_.data(), lines);
    if (conversion.refused()) {
        setCurrentRow(int(conversion.refusedLine));
        ui::ShowMessage(conversion.refusal);
        return false;
    }
    for (qsizetype row = 0; row < lines.size(); ++row)
        grid_.setValue(int(row), numberColumn, conversion.numbers[row]);
    return true;
}

} // namespace kalvo::client
