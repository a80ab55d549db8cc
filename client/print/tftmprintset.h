#pragma once
// The label dialog "条码打印设置": paper, margins and titles; the label's
// place, size, gaps and font, its barcode and how labels print; and the
// items on a label, chosen from the layout's items and placed in a grid.
// Preview, print and "PDF文件(&F)" save the settings into the label layout and
// build the label sheet first (BuildLabelReport), then go the print dialog's
// way (EngineOutput); "退出(&Q)" saves nothing.

#include "client/print/label_settings.h"
#include "client/print/print_output.h"
#include "client/shell/form_dialog.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace kalvo::client {

class PrintTable;
class ClientContext;

class TFtmprintset : public FormDialog
{
    Q_OBJECT

public:
    TFtmprintset(ClientContext &context, QWidget *parent = nullptr);
    ~TFtmprintset() override;

    // Set by the caller before showing.
    QString PrintName;
    QString LabelSource;
    int BarcodeLength = 0;
    PrintTable *LabelRows = nullptr;
    report::ReportData GoodsData;

    void FormShow() override;
    // Checks and saves the settings and builds the label sheet; none when refused.
    std::optional<report::ReportPage> BuildLabelReport();
    void PreviewClick();    // 预览(&V)
    void PrintClick();      // 打印(&P)
    void PdfClick();        // PDF文件(&F)
    void AddItemClick();    // 添加项目(&I)
    void DeleteItemClick(); // 删除项目(&D)

    // The dialog's settings as they stand, and showing stored ones.
    LabelSettings settings() const;
    void showSettings(const LabelSettings &settings);
    QTabWidget *pages() const { return pages_; }
    QListWidget *itemList() const { return itemList_; }
    QTableWidget *itemGrid() const { return itemGrid_; }

private:
    QWidget *buildPagePage();
    QWidget *buildLabelPage();
    QWidget *buildItemsPage();
    void buildButtons();
    void choosePaper(const QString &name);
    void chooseFont(report::FontSpec &font);
    void itemChecked(QListWidgetItem *item);
    QList<LabelItem> gridItems() const;
    void appendGridItem(const LabelItem &item);
    void removeGridItem(const QString &idstring);
    void fillItemList();
    QList<PrintRow> layoutRows() const;

    ClientContext &context_;
    EngineOutput output_;
    QTabWidget *pages_;
    QLineEdit *bigTitle_, *smallTitle_;
    QComboBox *paper_;
    QSpinBox *paperLength_, *paperWidth_;
    QButtonGroup *orientation_;
    QSpinBox *marginTop_, *marginBottom_, *marginLeft_, *marginRight_;
    QLineEdit *labelLeft_, *labelTop_, *labelWidth_, *labelHeight_, *gapAcross_, *gapDown_;
    QCheckBox *noCaptions_;
    QComboBox *barcode_;
    QSpinBox *barcodeLeft_, *barcodeTop_, *barcodeHeight_;
    QCheckBox *printBarcode_;
    QButtonGroup *printMode_, *underline_, *frame_;
    QListWidget *itemList_;
    QTableWidget *itemGrid_;
    report::FontSpec bigFont_, smallFont_;
    report::FontSpec labelFont_;
    std::unique_ptr<PrintTable> pageRows_; // the expanded label rows of a print
};

} // namespace kalvo::client
