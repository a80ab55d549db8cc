/*
 * Builds the print settings dialog in code: a page tab, one tab for each item group, a tab of
 * other settings and a button bar. While building, the helpers record the input widgets in
 * members, spin boxes by number, lists and models by group, switches by position, so those keys
 * tie a widget to its setting. Font choices are held in fonts_ by row name and change only when a
 * font dialog is accepted. Clicks and edits reach the dialog's handlers through Guarded, except
 * for help and closing.
 */
#include "client/print/tfprintset.h"

#include "client/print/picked_items_model.h"
#include "client/shell/failure_handler.h"
#include "client/shell/flat_look.h"
#include "client/core/help_contexts.h"
#include "platform/help/context_help.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The position is significant: entry i becomes CheckBox i+1 in row i / 2 of the grid, and the
// seventh entry must stay in place to share its row with spin box 13.
const QStringList kSwitchCaptions = {u"不打印项目名称"_s, u"不打印表格线"_s,   u"不打印表头"_s,   u"不打印表尾分隔线"_s,
                                     u"打印上部分隔线"_s, u"打印下部分隔线"_s, u"每页固定打印"_s, u"用表格形式打印"_s};
// Entries 1 to 4 go with the item groups in the order of kItemGroups, so the two lists must be
// changed together.
const QStringList kTabCaptions = {u"页面设置"_s,     u"表格设置"_s, u"上部内容设置"_s,
                                  u"下部内容设置"_s, u"表尾设置"_s, u"其它设置"_s};
constexpr int kPageTab = 0;
constexpr int kTableTab = 1;
constexpr int kOtherTab = 5;

// Sized in pixels because the window has a fixed pixel size; Qt converts point sizes by the
// screen's resolution, and the texts could outgrow their room.
QFont PixelFont(int pixels)
{
    QFont font(u"宋体"_s);
    font.setPixelSize(pixels);
    return font;
}

QFont FontOf(const report::FontSpec &spec)
{
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

// The reverse of FontOf. Family, size, bold and italic survive the round trip; other choices from
// the font dialog, such as underline, are dropped.
report::FontSpec SpecOf(const QFont &font)
{
    return {font.family(), font.pointSizeF(), font.bold(), font.italic()};
}

// The handler is copied into the connection, so it may outlive the caller's scope, and the
// connection ends when `context` is destroyed.
template <class Handler>
void OnClick(QToolButton *button, QObject *context, Handler handler)
{
    QObject::connect(button, &QToolButton::clicked, context, [handler] { Guarded(handler); });
}

QLabel *CaptionLabel(const QString &text)
{
    return new QLabel(text);
}

} // namespace

// The input widgets are created without a parent and must exist before the tabs are built; adding
// them to a tab's layout gives them their owner.
TFprintset::TFprintset(const PrintContext &context, const PrintCall &call, ItemNameAsker askName, QWidget *parent)
    : FormDialog(parent),
      call_(call),
      store_(context.health, call.layoutName),
      job_(context, call),
      askName_(std::move(askName)),
      tabs_(new QTabWidget),
      title_(new QLineEdit),
      subtitle_(new QLineEdit),
      paper_(new QComboBox),
      portrait_(new QRadioButton(kPortrait)),
      landscape_(new QRadioButton(kLandscape))
{
    setObjectName(u"Fprintset"_s);
    setWindowTitle(u"打印设置"_s);
    help::SetHelpContext(this, kHelpPrintSettings);
    // This replaces the whole set of flags, so Qt::Dialog has to be repeated, and a title bar
    // button left out here disappears.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(620, 409);
    setFont(PixelFont(12));
    // Gives each font row a starting value, so that a font button opens on a real font even before
    // a choice has been made.
    for (const QString &row : QStringList{kMainTitle, kSubtitle} + kBandFonts)
        fonts_[row] = report::FontSpec{u"宋体"_s, 9};

    tabs_->setObjectName(u"PageControl1"_s);
    tabs_->addTab(buildPageTab(), kTabCaptions[0]);
    // Group 0 becomes tab 1 with CheckListBox1 and DBGrid1, because the page tab takes index 0.
    for (qsizetype i = 0; i < kItemGroups.size(); ++i)
        tabs_->addTab(buildGroupTab(int(i) + 1, kItemGroups[i]), kTabCaptions[i + 1]);
    tabs_->addTab(buildOtherTab(), kTabCaptions[kOtherTab]);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buildButtons());
}

// Creates a spin box and files it under its number. Numbers must be unique, since a second box
// with the same number would replace the first in spins_.
QSpinBox *TFprintset::spin(int number)
{
    auto *box = new QSpinBox;
    box->setObjectName(u"SpinEdit%1"_s.arg(number));
    // Qt's default range of 0 to 99 would cut a paper length of 297 down to 99.
    box->setRange(-10000, 10000);
    spins_[number] = box;
    return box;
}

QToolButton *TFprintset::fontButton(const QString &name, const QString &caption, const QString &row)
{
    QToolButton *button = TextButton(name, caption);
    // `row` is captured by value because the click comes long after this function has returned.
    // Cancelling leaves the stored font as it was.
    OnClick(button, this, [this, row] {
        bool chosen = false;
        const QFont font = QFontDialog::getFont(&chosen, FontOf(fonts_[row]), this, row);
        if (chosen)
            fonts_[row] = SpecOf(font);
    });
    return button;
}

QWidget *TFprintset::buildTitleGroup()
{
    auto *group = new QGroupBox(u"标题"_s);
    title_->setObjectName(u"Edit1"_s);
    title_->setFont(PixelFont(14));
    subtitle_->setObjectName(u"Edit2"_s);
    auto *grid = new QGridLayout(group);
    grid->addWidget(CaptionLabel(kMainTitle), 0, 0);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(fontButton(u"SpeedButton1"_s, u"大标题字体"_s, kMainTitle), 0, 2);
    grid->addWidget(CaptionLabel(kSubtitle), 1, 0);
    grid->addWidget(subtitle_, 1, 1);
    grid->addWidget(fontButton(u"SpeedButton2"_s, u"小标题字体"_s, kSubtitle), 1, 2);
    grid->addWidget(CaptionLabel(u"大标题左间距(毫米)："_s), 2, 0);
    grid->addWidget(spin(14), 2, 1);
    grid->addWidget(CaptionLabel(u"小标题左间距(毫米)："_s), 3, 0);
    grid->addWidget(spin(15), 3, 1);
    return group;
}

QWidget *TFprintset::buildPaperGroup()
{
    auto *group = new QGroupBox(kPaperRow);
    paper_->setObjectName(u"ComboBox1"_s);
    for (const PaperChoice &paper : kPapers)
        paper_->addItem(paper.name);
    // A combo box selects its first entry as soon as it is filled; this clears that, so no paper
    // looks chosen yet.
    paper_->setCurrentIndex(-1);
    // `activated` fires only for the user's own choice, so setting the index from code does not
    // run ComboBox1Change.
    connect(paper_, &QComboBox::activated, this, [this] { Guarded([this] { ComboBox1Change(); }); });
    auto *grid = new QGridLayout(group);
    grid->addWidget(CaptionLabel(u"纸张大小："_s), 0, 0);
    grid->addWidget(paper_, 0, 1);
    grid->addWidget(CaptionLabel(u"长度(毫米)："_s), 1, 0);
    grid->addWidget(spin(5), 1, 1);
    grid->addWidget(CaptionLabel(u"宽度(毫米)："_s), 2, 0);
    grid->addWidget(spin(6), 2, 1);
    // These two boxes exist in spins_ only after the spin(5) and spin(6) calls above.
    spins_[5]->setSingleStep(10);
    spins_[6]->setSingleStep(10);
    return group;
}

QWidget *TFprintset::buildDirectionGroup()
{
    auto *group = new QGroupBox(u"打印方向"_s);
    group->setObjectName(u"RadioGroup1"_s);
    auto *choices = new QHBoxLayout(group);
    // Sharing the group box as parent makes the two radio buttons exclusive, so checking one
    // clears the other.
    choices->addWidget(portrait_);
    choices->addWidget(landscape_);
    portrait_->setChecked(true);
    return group;
}

QWidget *TFprintset::buildMarginGroup()
{
    auto *group = new QGroupBox(kMarginsRow);
    auto *grid = new QGridLayout(group);
    // The order fixes the numbers: spin boxes 1 to 4 are the top, bottom, left and right margins.
    const QStringList captions = {u"上边距(毫米)："_s, u"下边距(毫米)："_s, u"左边距(毫米)："_s, u"右边距(毫米)："_s};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(CaptionLabel(captions[i]), i, 0);
        grid->addWidget(spin(i + 1), i, 1);
    }
    return group;
}

QWidget *TFprintset::buildPageTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->addWidget(buildTitleGroup(), 0, 0, 1, 2);
    grid->addWidget(buildPaperGroup(), 1, 0);
    grid->addWidget(buildMarginGroup(), 1, 1, 2, 1);
    grid->addWidget(buildDirectionGroup(), 2, 0);
    return tab;
}

QWidget *TFprintset::buildGroupTab(int number, const QString &group)
{
    auto *checkList = new QListWidget;
    checkList->setObjectName(u"CheckListBox%1"_s.arg(number));
    checkLists_[group] = checkList;
    // itemChanged also fires when code changes an entry, so filling_ keeps the handler quiet while
    // the list is being filled.
    connect(checkList, &QListWidget::itemChanged, this, [this, group](QListWidgetItem *entry) {
        if (!filling_)
            Guarded([&] { CheckListClickCheck(group, entry); });
    });

    // The dialog owns the model, because a view does not take ownership of the model it shows.
    auto *model = new PickedItemsModel(this);
    picked_[group] = model;
    auto *grid = new QTableView;
    grid->setObjectName(u"DBGrid%1"_s.arg(number));
    grid->setModel(model);
    grid->verticalHeader()->hide();
    // Widths can be set only once the model is attached, as the view has no columns before that.
    const QList<int> widths = PickedItemsModel::columnWidths();
    for (int column = 0; column < widths.size(); ++column)
        grid->setColumnWidth(column, widths[column]);

    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    layout->addWidget(CaptionLabel(u"[可选项目：]"_s), 0, 0);
    layout->addWidget(CaptionLabel(u"[被选项目：]"_s), 0, 1);
    layout->addWidget(checkList, 1, 0);
    layout->addWidget(grid, 1, 1);
    layout->setColumnStretch(1, 1);
    checkList->setFixedWidth(140);
    return tab;
}

QWidget *TFprintset::buildOtherTab()
{
    auto *switches = new QGroupBox;
    auto *switchGrid = new QGridLayout(switches);
    for (qsizetype i = 0; i < kSwitchCaptions.size(); ++i) {
        auto *box = new QCheckBox(kSwitchCaptions[i]);
        box->setObjectName(u"CheckBox%1"_s.arg(i + 1));
        switches_.append(box);
        // Switches stand in grid columns 0 and 3, which leaves columns 1 and 2 free for the line
        // count and its unit: index 6 lands in row 3, column 0, directly before them.
        switchGrid->addWidget(box, int(i / 2), int(i % 2) * 3);
    }
    switchGrid->addWidget(spin(13), 3, 1);
    switchGrid->addWidget(CaptionLabel(u"行"_s), 3, 2);
    switchGrid->setColumnStretch(2, 1);

    auto *spacings = new QGroupBox;
    auto *spacingGrid = new QGridLayout(spacings);
    // Two caption and box pairs fit in a row: index 3 goes to row 1, with its caption in column 2
    // and its box in column 3.
    for (int i = 0; i < 6; ++i) {
        spacingGrid->addWidget(CaptionLabel(kSpacingSpinNumbers[i].first + u"(毫米)："_s), i / 2, (i % 2) * 2);
        spacingGrid->addWidget(spin(kSpacingSpinNumbers[i].second), i / 2, (i % 2) * 2 + 1);
    }

    auto *fonts = new QHBoxLayout;
    // The same string is the button's caption and the key in fonts_, so rewording a caption here
    // would also change which font it edits.
    fonts->addWidget(fontButton(u"SpeedButton7"_s, kBandFonts[0], kBandFonts[0]));
    fonts->addWidget(fontButton(u"SpeedButton8"_s, kBandFonts[1], kBandFonts[1]));
    fonts->addWidget(fontButton(u"SpeedButton9"_s, kBandFonts[2], kBandFonts[2]));
    fonts->addStretch(1);

    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(switches);
    layout->addWidget(spacings);
    layout->addLayout(fonts);
    layout->addStretch(1);
    return tab;
}

QWidget *TFprintset::buildButtons()
{
    auto *bar = new QWidget;
    bar->setObjectName(u"Panel1"_s);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(0, 0, 0, 0);
    const QList<QPair<QString, QString>> captions = {
        {u"SpeedButton10"_s, u"预览(&V)"_s},    {u"SpeedButton11"_s, u"打印(&P)"_s},
        {u"SpeedButton13"_s, u"PDF文件(&F)"_s}, {u"SpeedButton5"_s, u"电子表格(&E)"_s},
        {u"SpeedButton3"_s, u"添加项目(&I)"_s}, {u"SpeedButton4"_s, u"删除项目(&D)"_s},
        {u"SpeedButton6"_s, u"帮助(&H)"_s},     {u"SpeedButton12"_s, u"退出(&Q)"_s}};
    // Maps object names to buttons, so the connections below do not depend on the order in the
    // bar, which follows `captions`.
    QHash<QString, QToolButton *> made;
    for (const auto &[name, caption] : captions) {
        made[name] = TextButton(name, caption);
        buttons->addWidget(made[name]);
    }
    // An explicitly hidden button stays hidden when the dialog is shown; its help action is
    // connected all the same.
    made[u"SpeedButton6"_s]->hide();
    help::ShowHelpOnClick(made[u"SpeedButton6"_s]);
    OnClick(made[u"SpeedButton10"_s], this, [this] { SpeedButton10Click(); });
    OnClick(made[u"SpeedButton11"_s], this, [this] { SpeedButton11Click(); });
    OnClick(made[u"SpeedButton13"_s], this, [this] { SpeedButton13Click(); });
    OnClick(made[u"SpeedButton5"_s], this, [this] { SpeedButton5Click(); });
    OnClick(made[u"SpeedButton3"_s], this, [this] { SpeedButton3Click(); });
    OnClick(made[u"SpeedButton4"_s], this, [this] { SpeedButton4Click(); });
    connect(made[u"SpeedButton12"_s], &QToolButton::clicked, this, &QDialog::reject);
    return bar;
}

} // namespace kalvo::client
