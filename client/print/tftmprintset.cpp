/*
 * Edits the layout of a sheet of barcode labels and previews, prints or saves it as PDF. FormShow
 * reads the stored print rows into a LabelSettings, which showSettings spreads over the controls
 * and settings() gathers again. The three outputs share BuildLabelReport: it checks the typed
 * values, prepares the goods, saves the layout and builds the page from the saved rows, or returns
 * nothing when the check refuses. PrintName must be set before FormShow, since it selects the
 * layout that is read and later overwritten.
 */
#include "client/print/tftmprintset.h"

#include "client/print/label_call.h"
#include "client/print/label_rows.h"
#include "client/print/label_sheet.h"
#include "client/print/print_table.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "platform/help/context_help.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The range replaces QSpinBox's default of 0 to 99, which would clip an A4 length of 297 to 99.
// Negative values are allowed.
QSpinBox *MillimetreBox(QWidget *parent, int step = 1)
{
    auto *box = new QSpinBox(parent);
    box->setRange(-10000, 10000);
    box->setSingleStep(step);
    return box;
}

// The object name lets the edit be found with findChild.
QLineEdit *NamedEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Two or more radio buttons in a row, the first checked.
QButtonGroup *Choice(QWidget *parent, QBoxLayout *layout, const QStringList &captions)
{
    // The number of buttons already in the group becomes the next id, so ids follow the captions:
    // 0 for the first, 1 for the second. showSettings and settings() rely on these ids. The
    // captions must not be empty, because button 0 is checked at the end.
    auto *group = new QButtonGroup(parent);
    for (const QString &caption : captions) {
        auto *button = new QRadioButton(caption, parent);
        group->addButton(button, group->buttons().size());
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return group;
}

// Hands the new group back through `group`, which the caller keeps as a member; the group belongs
// to the box and is destroyed with it.
QGroupBox *ChoiceBox(QWidget *parent, const QString &title, const QStringList &captions, QButtonGroup *&group)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QHBoxLayout(box);
    group = Choice(box, layout, captions);
    return box;
}

// The dialog is passed as `parent` and so is the context of the connection; adding the button to a
// layout later moves it under that layout's widget without touching the connection.
QPushButton *FontButton(const QString &caption, QWidget *parent, std::function<void()> choose)
{
    auto *button = new QPushButton(caption, parent);
    QObject::connect(button, &QPushButton::clicked, parent, [choose] { Guarded(choose); });
    return button;
}

// Captioned boxes two to a line of `form`, from its first line.
void AddCaptionedBoxes(QGridLayout *form, QWidget *parent, const QList<QPair<QString, QWidget *>> &boxes)
{
    for (int i = 0; i < boxes.size(); ++i) {
        form->addWidget(new QLabel(boxes[i].first, parent), i / 2, (i % 2) * 2);
        form->addWidget(boxes[i].second, i / 2, (i % 2) * 2 + 1);
    }
}

} // namespace

TFtmprintset::TFtmprintset(ClientContext &context, QWidget *parent)
    : FormDialog(parent), context_(context), output_(context.settings()), pages_(new QTabWidget(this))
{
    output_.previewOver(this);
    setObjectName(u"Ftmprintset"_s);
    setWindowTitle(u"条码打印设置"_s);
    setFixedSize(620, 409);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    pages_->addTab(buildPagePage(), u"页面设置"_s);
    pages_->addTab(buildLabelPage(), u"标签总体设置"_s);
    pages_->addTab(buildItemsPage(), u"标签内容设置"_s);
    // Comes after the layout is installed, because buildButtons appends its bar to layout().
    buildButtons();
}

// Defined in this source because destroying pageRows_ needs the full PrintTable type, which is
// included here.
TFtmprintset::~TFtmprintset() = default;

QWidget *TFtmprintset::buildPagePage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    auto *titles = new QGroupBox(u"标题"_s, page);
    auto *titleForm = new QGridLayout(titles);
    bigTitle_ = NamedEdit(titles, u"Edit1"_s);
    smallTitle_ = NamedEdit(titles, u"Edit2"_s);
    titleForm->addWidget(new QLabel(u"大标题"_s, titles), 0, 0);
    titleForm->addWidget(bigTitle_, 0, 1);
    titleForm->addWidget(FontButton(u"大标题字体"_s, this, [this] { chooseFont(bigFont_); }), 0, 2);
    titleForm->addWidget(new QLabel(u"小标题"_s, titles), 1, 0);
    titleForm->addWidget(smallTitle_, 1, 1);
    titleForm->addWidget(FontButton(u"小标题字体"_s, this, [this] { chooseFont(smallFont_); }), 1, 2);
    layout->addWidget(titles, 0, 0, 1, 2);

    auto *paperBox = new QGroupBox(u"打印纸"_s, page);
    auto *paperForm = new QFormLayout(paperBox);
    paper_ = new QComboBox(paperBox);
    paper_->setObjectName(u"PaperSize"_s);
    for (const report::PaperSize &size : report::NamedPaperSizes())
        paper_->addItem(size.name);
    // The custom entry follows the named sizes; choosing it opens the length and width boxes for
    // typing.
    paper_->addItem(report::kCustomPaper);
    paperLength_ = MillimetreBox(paperBox, 10);
    paperWidth_ = MillimetreBox(paperBox, 10);
    paperForm->addRow(u"纸张大小："_s, paper_);
    paperForm->addRow(u"长度(毫米)："_s, paperLength_);
    paperForm->addRow(u"宽度(毫米)："_s, paperWidth_);
    auto *ways = new QHBoxLayout;
    orientation_ = Choice(paperBox, ways, {u"纵向"_s, u"横向"_s});
    paperForm->addRow(u"打印方向"_s, ways);
    // `activated` fires when the operator picks an entry, not when showSettings sets the text.
    // With a signal that also fires for code, loading a custom paper would replace its stored size
    // with the A4 default of choosePaper.
    connect(paper_, &QComboBox::activated, this, [this] { Guarded([this] { choosePaper(paper_->currentText()); }); });
    layout->addWidget(paperBox, 1, 0);

    auto *marginBox = new QGroupBox(u"页边距"_s, page);
    auto *marginForm = new QFormLayout(marginBox);
    marginTop_ = MillimetreBox(marginBox);
    marginBottom_ = MillimetreBox(marginBox);
    marginLeft_ = MillimetreBox(marginBox);
    marginRight_ = MillimetreBox(marginBox);
    marginForm->addRow(u"上边距(毫米)："_s, marginTop_);
    marginForm->addRow(u"下边距(毫米)："_s, marginBottom_);
    marginForm->addRow(u"左边距(毫米)："_s, marginLeft_);
    marginForm->addRow(u"右边距(毫米)："_s, marginRight_);
    layout->addWidget(marginBox, 1, 1);
    return page;
}

QWidget *TFtmprintset::buildLabelPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    auto *labelBox = new QGroupBox(u"标签大小，起始位置，间隔"_s, page);
    auto *labelForm = new QGridLayout(labelBox);
    labelLeft_ = NamedEdit(labelBox, u"LabelLeft"_s);
    labelTop_ = NamedEdit(labelBox, u"LabelTop"_s);
    labelWidth_ = NamedEdit(labelBox, u"LabelWidth"_s);
    labelHeight_ = NamedEdit(labelBox, u"LabelHeight"_s);
    gapAcross_ = NamedEdit(labelBox, u"GapAcross"_s);
    gapDown_ = NamedEdit(labelBox, u"GapDown"_s);
    AddCaptionedBoxes(labelForm, labelBox,
                      {{u"左间距(毫米)："_s, labelLeft_},
                       {u"上间距(毫米)："_s, labelTop_},
                       {u"宽度(毫米)："_s, labelWidth_},
                       {u"高度(毫米)："_s, labelHeight_},
                       {u"水平间隔(毫米)："_s, gapAcross_},
                       {u"垂直间隔(毫米)："_s, gapDown_}});
    noCaptions_ = new QCheckBox(u"不打印项目名称"_s, labelBox);
    labelForm->addWidget(FontButton(u"标签字体"_s, this, [this] { chooseFont(labelFont_); }), 3, 0, 1, 2);
    labelForm->addWidget(noCaptions_, 3, 2, 1, 2);
    layout->addWidget(labelBox, 0, 0, 1, 3);

    auto *barcodeBox = new QGroupBox(u"条码类型，大小，相对于标签的位置"_s, page);
    auto *barcodeForm = new QGridLayout(barcodeBox);
    barcode_ = new QComboBox(barcodeBox);
    barcode_->setObjectName(u"BarcodeType"_s);
    // The index in this box is cast to and from LabelBarcode, so the names must stand in the order
    // of that enumeration's values.
    barcode_->addItems(kLabelBarcodeNames);
    barcodeLeft_ = MillimetreBox(barcodeBox);
    barcodeTop_ = MillimetreBox(barcodeBox);
    barcodeHeight_ = MillimetreBox(barcodeBox);
    printBarcode_ = new QCheckBox(u"打印条码"_s, barcodeBox);
    AddCaptionedBoxes(barcodeForm, barcodeBox,
                      {{u"条码类型："_s, barcode_},
                       {u"左间距(毫米)："_s, barcodeLeft_},
                       {u"上间距(毫米)："_s, barcodeTop_},
                       {u"高度(毫米)："_s, barcodeHeight_}});
    barcodeForm->addWidget(printBarcode_, 2, 0, 1, 2);
    layout->addWidget(barcodeBox, 1, 0, 1, 3);

    layout->addWidget(ChoiceBox(page, u"标签打印方式"_s, {u"打印一种商品标签"_s, u"打印多种商品标签"_s}, printMode_), 2,
                      0);
    layout->addWidget(ChoiceBox(page, u"标签内容是否打印下划线"_s, {u"是"_s, u"否"_s}, underline_), 2, 1);
    layout->addWidget(ChoiceBox(page, u"标签是否打印边框"_s, {u"是"_s, u"否"_s}, frame_), 2, 2);
    // Choice has checked the first button; this moves the starting state to several kinds of goods
    // until showSettings sets the stored one.
    printMode_->button(1)->setChecked(true);
    return page;
}

QWidget *TFtmprintset::buildItemsPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    itemList_ = new QListWidget(page);
    itemList_->setObjectName(u"CheckListBox1"_s);
    itemList_->setFixedWidth(150);
    itemGrid_ = new QTableWidget(0, 6, page);
    itemGrid_->setObjectName(u"DBGrid1"_s);
    itemGrid_->setHorizontalHeaderLabels(
        {u"打印顺序"_s, u"打印项目"_s, u"宽度(毫米)"_s, u"左间距(毫米)"_s, u"上间距(毫米)"_s, u"高度(毫米)"_s});
    itemGrid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    itemGrid_->verticalHeader()->hide();
    const int widths[] = {70, 170, 90, 90, 90, 90};
    for (int column = 0; column < 6; ++column)
        itemGrid_->setColumnWidth(column, widths[column]);
    layout->addWidget(new QLabel(u"[可选项目：]"_s, page), 0, 0);
    layout->addWidget(new QLabel(u"[被选项目：]"_s, page), 0, 1);
    layout->addWidget(itemList_, 1, 0);
    layout->addWidget(itemGrid_, 1, 1);
    // itemChanged also fires when code changes an entry, so itemChecked is reached by more than
    // the operator's clicks.
    connect(itemList_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { Guarded([this, item] { itemChecked(item); }); });
    return page;
}

void TFtmprintset::buildButtons()
{
    auto *bar = new QHBoxLayout;
    // Pairs each caption with its handler so that one loop builds the buttons and runs each
    // handler through Guarded. The structured binding's handler is copied into both lambdas, as
    // the loop variable is gone by the time of a click.
    const QList<QPair<QString, void (TFtmprintset::*)()>> buttons = {
        {u"预览(&V)"_s, &TFtmprintset::PreviewClick},
        {u"打印(&P)"_s, &TFtmprintset::PrintClick},
        {u"PDF文件(&F)"_s, &TFtmprintset::PdfClick},
        {u"添加项目(&I)"_s, &TFtmprintset::AddItemClick},
        {u"删除项目(&D)"_s, &TFtmprintset::DeleteItemClick}};
    for (const auto &[caption, handler] : buttons) {
        auto *button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        bar->addWidget(button);
    }
    auto *quit = new QPushButton(u"退出(&Q)"_s, this);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(quit);
    auto *helpButton = new QPushButton(u"帮助(&H)"_s, this);
    helpButton->hide();
    help::ShowHelpOnClick(helpButton);
    // The cast relies on the constructor having installed a QVBoxLayout on the dialog.
    static_cast<QVBoxLayout *>(layout())->addLayout(bar);
}

QList<PrintRow> TFtmprintset::layoutRows() const
{
    // A new store is opened for each call, so the rows come from the layout named by PrintName at
    // that moment.
    return PrintLayoutStore(context_.settingsDatabase(), PrintName).rows();
}

void TFtmprintset::FormShow()
{
    showSettings(ReadLabelSettings(layoutRows()));
    pages_->setCurrentIndex(0);
}

// Also runs after each save to show what SaveLabelSettings returned, so it must replace the
// dialog's state completely and not add to it.
void TFtmprintset::showSettings(const LabelSettings &settings)
{
    bigTitle_->setText(settings.bigTitle.text);
    smallTitle_->setText(settings.smallTitle.text);
    bigFont_ = settings.bigTitle.font;
    smallFont_ = settings.smallTitle.font;
    paper_->setCurrentText(settings.paper.name);
    // The spin boxes hold whole millimetres: a stored 25.4 shows as 25, and settings() then reads
    // 25.
    paperLength_->setValue(qRound(settings.paper.length));
    paperWidth_->setValue(qRound(settings.paper.width));
    // A name FindPaperSize does not know counts as custom, which leaves its length and width open
    // for typing.
    const bool custom = !report::FindPaperSize(settings.paper.name);
    paperLength_->setEnabled(custom);
    paperWidth_->setEnabled(custom);
    orientation_->button(settings.paper.landscape ? 1 : 0)->setChecked(true);
    marginTop_->setValue(qRound(settings.margins.top));
    marginBottom_->setValue(qRound(settings.margins.bottom));
    marginLeft_->setValue(qRound(settings.margins.left));
    marginRight_->setValue(qRound(settings.margins.right));
    labelLeft_->setText(settings.labelLeft);
    labelTop_->setText(settings.labelTop);
    labelWidth_->setText(settings.labelWidth);
    labelHeight_->setText(settings.labelHeight);
    gapAcross_->setText(settings.gapAcross);
    gapDown_->setText(settings.gapDown);
    labelFont_ = settings.labelFont;
    noCaptions_->setChecked(settings.noCaptions);
    barcode_->setCurrentIndex(int(settings.barcode));
    barcodeLeft_->setValue(qRound(settings.barcodeLeft));
    barcodeTop_->setValue(qRound(settings.barcodeTop));
    barcodeHeight_->setValue(qRound(settings.barcodeHeight));
    printBarcode_->setChecked(settings.printBarcode);
    printMode_->button(settings.severalKinds ? 1 : 0)->setChecked(true);
    // Here the first button, id 0, is "是", so true maps to 0. This is the reverse of orientation
    // and print mode above, where true maps to 1; settings() mirrors both mappings.
    underline_->button(settings.underline ? 0 : 1)->setChecked(true);
    frame_->button(settings.frame ? 0 : 1)->setChecked(true);
    // Emptied first, since otherwise each output, which shows the settings again, would add the
    // items a second time.
    itemGrid_->setRowCount(0);
    for (const LabelItem &item : settings.items)
        appendGridItem(item);
    fillItemList();
}

LabelSettings TFtmprintset::settings() const
{
    LabelSettings settings;
    settings.bigTitle = {bigTitle_->text(), bigFont_};
    settings.smallTitle = {smallTitle_->text(), smallFont_};
    settings.paper.name = paper_->currentText();
    settings.paper.length = paperLength_->value();
    settings.paper.width = paperWidth_->value();
    settings.paper.landscape = orientation_->checkedId() == 1;
    // The braces fill the fields in order left, top, right, bottom, not in the form's order of
    // top, bottom, left, right. The casts are needed because brace initialisation does not accept
    // a narrowing from int to double.
    settings.margins = {double(marginLeft_->value()), double(marginTop_->value()), double(marginRight_->value()),
                        double(marginBottom_->value())};
    // Label size, position and gaps travel as typed text, so an unusable entry reaches
    // CheckLabelSettings unchanged instead of being turned into a number here.
    settings.labelLeft = labelLeft_->text();
    settings.labelTop = labelTop_->text();
    settings.labelWidth = labelWidth_->text();
    settings.labelHeight = labelHeight_->text();
    settings.gapAcross = gapAcross_->text();
    settings.gapDown = gapDown_->text();
    settings.labelFont = labelFont_;
    settings.noCaptions = noCaptions_->isChecked();
    settings.barcode = LabelBarcode(barcode_->currentIndex());
    settings.barcodeLeft = barcodeLeft_->value();
    settings.barcodeTop = barcodeTop_->value();
    settings.barcodeHeight = barcodeHeight_->value();
    settings.printBarcode = printBarcode_->isChecked();
    settings.severalKinds = printMode_->checkedId() == 1;
    settings.underline = underline_->checkedId() == 0;
    settings.frame = frame_->checkedId() == 0;
    settings.items = gridItems();
    return settings;
}

// A standard paper fixes its size; "自定义" starts from A4 and is typed.
void TFtmprintset::choosePaper(const QString &name)
{
    const std::optional<report::PaperSize> standard = report::FindPaperSize(name);
    // The fallback has length 297 and width 210, under the name that was passed in. It overwrites
    // a size typed earlier when the custom entry is picked again.
    const report::PaperSize size = standard.value_or(report::PaperSize{name, 297, 210});
    paperLength_->setValue(qRound(size.length));
    paperWidth_->setValue(qRound(size.width));
    const bool custom = !standard;
    paperLength_->setEnabled(custom);
    paperWidth_->setEnabled(custom);
    if (custom)
        paperLength_->setFocus();
}

// `font` is one of the dialog's three font members and is changed in place; it reaches the layout
// with the next output. Cancelling leaves it untouched.
void TFtmprintset::chooseFont(report::FontSpec &font)
{
    // This QFont constructor takes a whole point size, so 10.5 opens the font dialog at 11.
    // Confirming stores the whole size, even if the operator changed nothing.
    QFont start(font.family, qRound(font.pointSize));
    start.setBold(font.bold);
    start.setItalic(font.italic);
    bool chosen = false;
    const QFont picked = QFontDialog::getFont(&chosen, start, this);
    if (chosen)
        font = {picked.family(), double(picked.pointSize()), picked.bold(), picked.italic()};
}

std::optional<report::ReportPage> TFtmprintset::BuildLabelReport()
{
    // Read once, so the check, the row filling and the save work on the same values.
    const LabelSettings typed = settings();
    // Comes before the temporary table and the save, so refused values neither reach the stored
    // layout nor replace what the operator typed.
    if (const QString refusal = CheckLabelSettings(typed); !refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return std::nullopt;
    }
    report::ReportData goods = GoodsData;
    // Purchase labels with a row source are laid out in a temporary table first, with the number
    // of labels per row that follows from the typed settings. Other sources, or a purchase call
    // without LabelRows, use GoodsData as it is.
    if (LabelSource == kPurchaseLabels && LabelRows) {
        // Held in a member, so the table outlives this method; the output handlers release it once
        // they are done with the page.
        pageRows_ = std::make_unique<PrintTable>(context_.scratchDatabase(), kPageTempTable);
        FillLabelPage(*pageRows_, LabelRows->read(), LabelsPerRow(typed));
        goods = pageRows_->read();
    }
    PrintLayoutStore store(context_.settingsDatabase(), PrintName);
    // The save comes before the build because the sheet is made from store.rows(): what is printed
    // is the layout as stored. Showing the returned settings keeps the controls in step with it.
    showSettings(SaveLabelSettings(store, typed));
    const LabelSheet sheet = BuildLabelSheet({store.rows(), goods, BarcodeLength});
    // The built sheet carries its own barcode type; the box is set to it so that the dialog shows
    // the type the labels use.
    barcode_->setCurrentIndex(int(sheet.barcode));
    return LabelSheetPage(sheet);
}

void TFtmprintset::PreviewClick()
{
    if (const std::optional<report::ReportPage> page = BuildLabelReport())
        output_.preview(*page, PrintName);
    // Runs after a refusal too, where the pointer may be null and reset does nothing. It must stay
    // behind the output call, so that the table lasts while the page is in use.
    pageRows_.reset();
}

void TFtmprintset::PrintClick()
{
    // print takes a list, here of one page, and reports failure as text; an empty text means there
    // is nothing to show.
    if (const std::optional<report::ReportPage> page = BuildLabelReport())
        if (const QString error = output_.print({*page}, PrintName); !error.isEmpty())
            ui::ShowMessage(error);
    pageRows_.reset();
}

void TFtmprintset::PdfClick()
{
    // The same build as for preview and print, so writing a PDF also saves the layout first;
    // PrintName is passed along as the name.
    if (const std::optional<report::ReportPage> page = BuildLabelReport())
        output_.savePdf({*page}, PrintName);
    pageRows_.reset();
}

} // namespace kalvo::client
