/*
 * Builds the main window's two tool bars and the navigator, a column of five sections beside a
 * notebook with one page for each. Small helpers make the buttons, arrows, link strips and pages;
 * the page functions fill them with fixed names, captions and colours. A click on a SectionPanel
 * calls selectSection(), which repaints the column and turns the notebook to the page of the same
 * index, so the sections and the pages must stay in the same order. Clicks on the picture buttons
 * are not connected here.
 */
#include "client/shell/navigator.h"

#include "client/shell/flat_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QColor kToolBarGrey(205, 205, 205);
// Fills both the navigator area and the selected section panel, so that the panel looks joined to
// the area beside it.
const QColor kSelectedGreen(121, 181, 151);
// Shared by the notebook's frame and the section panels that are not selected.
const QColor kCream(255, 242, 222);

// A flow button of a notebook page: a large picture over its caption.
QToolButton *FlowButton(const QString &name, const QString &caption, Motif motif, const QColor &colour)
{
    QToolButton *button = PictureButton(name, caption, motif, colour, 48, Qt::ToolButtonTextUnderIcon);
    // The caption would otherwise set the width, and a short one such as "仓库" would give a narrow
    // button among wide ones.
    button->setMinimumWidth(96);
    return button;
}

// An arrow between flow buttons: a picture without caption or action.
QLabel *FlowArrow(const QString &name, Motif motif)
{
    // A plain label rather than a button, so it takes no focus and answers no click.
    auto *arrow = new QLabel;
    arrow->setObjectName(name);
    arrow->setPixmap(Picture(motif, 40, kArrowGreen));
    arrow->setAlignment(Qt::AlignCenter);
    return arrow;
}

void AddSeparator(QHBoxLayout *bar)
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    bar->addWidget(line);
}

QFrame *ToolBar(const QString &name)
{
    auto *bar = new QFrame;
    bar->setObjectName(name);
    Paint(bar, kToolBarGrey);
    // MakeTopToolBar() and MakeSecondToolBar() fetch this layout from the frame and cast it to
    // QHBoxLayout unchecked, so its type must not change.
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    return bar;
}

struct LinkDef {
    QString name;
    QString label;
};

// The white strip of quick links below a page's flow.
QFrame *LinkStrip(const QString &name, const QList<LinkDef> &links, int perRow)
{
    auto *strip = new QFrame;
    strip->setObjectName(name);
    strip->setFrameShape(QFrame::StyledPanel);
    Paint(strip, Qt::white);
    auto *grid = new QGridLayout(strip);
    grid->setContentsMargins(16, 6, 16, 6);
    grid->setHorizontalSpacing(24);
    for (qsizetype i = 0; i < links.size(); ++i) {
        QToolButton *link =
            PictureButton(links[i].name, links[i].label, Motif::Document, kLinkGrey, 16, Qt::ToolButtonTextBesideIcon);
        // Links fill row by row: with three to a row, link 4, counted from 0, lands in row 1,
        // column 1. `perRow` is a divisor and must not be 0.
        grid->addWidget(link, int(i / perRow), int(i % perRow), Qt::AlignLeft);
    }
    // Column `perRow` holds no link; it takes the spare width, so the links stay packed to the
    // left.
    grid->setColumnStretch(perRow, 1);
    return strip;
}

// Centres `flow` in the space above `links`, which may be null. `flow` arrives without a parent;
// once its row joins the page's layout, the page becomes the parent of the buttons and arrows in
// it.
QWidget *Page(const QString &name, QGridLayout *flow, QFrame *links)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addLayout(flow);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    if (links)
        layout->addWidget(links);
    return page;
}

// The grid has no parent until Page() adds it to a layout, which then owns it, so each grid made
// here has to end up there.
QGridLayout *Grid()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);
    return grid;
}

QWidget *PurchasePage()
{
    // The flow takes three rows and five columns. Bill, arrow and warehouse stand in the middle
    // row, then two arrows fork to the payment above and the return below.
    QGridLayout *flow = Grid();
    flow->addWidget(FlowButton(u"OutlookBtn7"_s, u"进货单"_s, Motif::Document, kPurchaseBlue), 1, 0);
    flow->addWidget(FlowArrow(u"OutlookBtn8"_s, Motif::ArrowRight), 1, 1);
    flow->addWidget(FlowButton(u"OutlookBtn9"_s, u"仓库"_s, Motif::Warehouse, kStockBrown), 1, 2);
    flow->addWidget(FlowArrow(u"OutlookBtn10"_s, Motif::ArrowUpRight), 0, 3);
    flow->addWidget(FlowArrow(u"OutlookBtn11"_s, Motif::ArrowDownRight), 2, 3);
    flow->addWidget(FlowButton(u"OutlookBtn12"_s, u"付款单"_s, Motif::Document, kMoneyGold), 0, 4);
    flow->addWidget(FlowButton(u"OutlookBtn13"_s, u"进货退货单"_s, Motif::Document, kPurchaseBlue.darker(130)), 2, 4);
    return Page(u"jhgl"_s, flow,
                LinkStrip(u"Panel11"_s,
                          {{u"OutlookBtn39"_s, u"进货查询"_s},
                           {u"OutlookBtn40"_s, u"进货流水帐"_s},
                           {u"OutlookBtn41"_s, u"库存查询"_s},
                           {u"OutlookBtn42"_s, u"应收应付"_s}},
                          2));
}

QWidget *SalesPage()
{
    // Here two bills in rows 0 and 2 meet at the warehouse in row 1, and the way forks again to
    // rows 0 and 2. Columns 1 and 3 hold the arrows.
    QGridLayout *flow = Grid();
    flow->addWidget(FlowButton(u"OutlookBtn14"_s, u"零售单"_s, Motif::Document, kSalesOrange), 0, 0);
    flow->addWidget(FlowButton(u"OutlookBtn62"_s, u"批发单"_s, Motif::Document, kSalesOrange.darker(120)), 2, 0);
    flow->addWidget(FlowArrow(u"OutlookBtn15"_s, Motif::ArrowDownRight), 0, 1);
    flow->addWidget(FlowArrow(u"OutlookBtn61"_s, Motif::ArrowUpRight), 2, 1);
    flow->addWidget(FlowButton(u"OutlookBtn16"_s, u"仓库"_s, Motif::Warehouse, kStockBrown), 1, 2);
    flow->addWidget(FlowArrow(u"OutlookBtn17"_s, Motif::ArrowUpRight), 0, 3);
    flow->addWidget(FlowArrow(u"OutlookBtn18"_s, Motif::ArrowDownRight), 2, 3);
    flow->addWidget(FlowButton(u"OutlookBtn19"_s, u"收款单"_s, Motif::Document, kMoneyGold), 0, 4);
    flow->addWidget(FlowButton(u"OutlookBtn20"_s, u"销售退货单"_s, Motif::Document, kSalesOrange.darker(150)), 2, 4);
    return Page(u"xsgl"_s, flow,
                LinkStrip(u"Panel12"_s,
                          {{u"OutlookBtn43"_s, u"商品销售查询"_s},
                           {u"OutlookBtn44"_s, u"客户销售查询"_s},
                           {u"OutlookBtn45"_s, u"销售流水帐"_s},
                           {u"OutlookBtn46"_s, u"销售成本查询"_s},
                           {u"OutlookBtn47"_s, u"销售分布查询"_s},
                           {u"OutlookBtn48"_s, u"平均可销天数"_s}},
                          3));
}

struct FlowDef {
    QString name;
    QString caption;
    Motif motif;
    QColor colour;
};

// Three columns of two buttons.
QGridLayout *Columns(const QList<FlowDef> &buttons)
{
    QGridLayout *flow = Grid();
    // Wider than the spacing Grid() sets, as no arrows stand between these buttons.
    flow->setHorizontalSpacing(48);
    flow->setVerticalSpacing(28);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const FlowDef &b = buttons[i];
        // The list runs down a column before it moves right: button 3, counted from 0, goes to row
        // 1, column 1, and button 4 to row 0, column 2.
        flow->addWidget(FlowButton(b.name, b.caption, b.motif, b.colour), int(i % 2), int(i / 2));
    }
    return flow;
}

QWidget *StockPage()
{
    // Neighbours in the list stand one above the other: "报损单" and "报溢单" form the last column, in
    // red and green.
    return Page(u"kcgl"_s,
                Columns({{u"OutlookBtn21"_s, u"同价调拨单"_s, Motif::Document, kStockBrown},
                         {u"OutlookBtn22"_s, u"变价调拨单"_s, Motif::Document, kStockBrown.darker(120)},
                         {u"OutlookBtn23"_s, u"商品调价单"_s, Motif::Tag, kSalesOrange},
                         {u"OutlookBtn24"_s, u"拆装/生产单"_s, Motif::Box, kStockBrown},
                         {u"OutlookBtn25"_s, u"报损单"_s, Motif::Document, QColor(200, 70, 70)},
                         {u"OutlookBtn26"_s, u"报溢单"_s, Motif::Document, kArrowGreen}}),
                LinkStrip(u"Panel13"_s,
                          {{u"OutlookBtn49"_s, u"库存查询"_s},
                           {u"OutlookBtn50"_s, u"库存盘点"_s},
                           {u"OutlookBtn51"_s, u"库存上限报警"_s},
                           {u"OutlookBtn52"_s, u"库存下限报警"_s},
                           {u"OutlookBtn53"_s, u"库存分布表"_s},
                           {u"OutlookBtn54"_s, u"进销存变动表"_s}},
                          3));
}

QWidget *MoneyPage()
{
    // "收款单" and "付款单" also stand on the sales and purchase pages, and "应收应付" among the purchase
    // links. Only the names tell such buttons apart, so each must stay unique.
    return Page(u"cwgl"_s,
                Columns({{u"OutlookBtn27"_s, u"现金费用单"_s, Motif::Coins, kMoneyGold},
                         {u"OutlookBtn28"_s, u"一般费用单"_s, Motif::Document, kMoneyGold.darker(120)},
                         {u"OutlookBtn29"_s, u"收款单"_s, Motif::Document, kArrowGreen},
                         {u"OutlookBtn30"_s, u"付款单"_s, Motif::Document, kPurchaseBlue},
                         {u"OutlookBtn31"_s, u"其它收入单"_s, Motif::Document, kSalesOrange},
                         {u"OutlookBtn32"_s, u"提现/存现/转帐单"_s, Motif::Coins, kSystemTeal}}),
                LinkStrip(u"Panel14"_s,
                          {{u"OutlookBtn55"_s, u"现金银行"_s},
                           {u"OutlookBtn56"_s, u"费用支出"_s},
                           {u"OutlookBtn57"_s, u"其它收入"_s},
                           {u"OutlookBtn58"_s, u"应收应付"_s},
                           {u"OutlookBtn59"_s, u"经营情况"_s},
                           {u"OutlookBtn60"_s, u"资产负债"_s}},
                          3));
}

QWidget *SystemPage()
{
    // The one page without quick links: the null strip makes Page() leave out the bottom part.
    return Page(u"xtwh"_s,
                Columns({{u"OutlookBtn33"_s, u"月结存"_s, Motif::Calendar, kSystemTeal},
                         {u"OutlookBtn34"_s, u"年结存"_s, Motif::Calendar, kSystemTeal.darker(130)},
                         {u"OutlookBtn35"_s, u"数据备份"_s, Motif::Disk, kPurchaseBlue},
                         {u"OutlookBtn36"_s, u"数据恢复"_s, Motif::Disk, kArrowGreen},
                         {u"OutlookBtn37"_s, u"用户管理"_s, Motif::People, kSalesOrange},
                         {u"OutlookBtn38"_s, u"系统配置"_s, Motif::Gear, kLinkGrey}}),
                nullptr);
}

// A section panel of the left column; a click selects its section.
class SectionPanel : public QLabel
{
    Q_OBJECT

public:
    // `onClick` is called without a test, so an empty function would throw at the first click.
    SectionPanel(const QString &name, const QString &caption, std::function<void()> onClick)
        : QLabel(caption), onClick_(std::move(onClick))
    {
        setObjectName(name);
        setAlignment(Qt::AlignCenter);
        setMinimumHeight(56);
        setCursor(Qt::PointingHandCursor);
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Acts on the press itself, not on the release; other mouse buttons do nothing.
        if (event->button() == Qt::LeftButton)
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

} // namespace

QFrame *MakeTopToolBar()
{
    QFrame *bar = ToolBar(u"Panel1"_s);
    auto *layout = static_cast<QHBoxLayout *>(bar->layout());
    const auto add = [layout](const QString &name, const QString &caption, Motif motif, const QColor &colour) {
        layout->addWidget(PictureButton(name, caption, motif, colour, 32, Qt::ToolButtonTextUnderIcon));
    };
    add(u"SpeedButton1"_s, u"业务录入"_s, Motif::Pencil, kPurchaseBlue);
    add(u"SpeedButton2"_s, u"业务草稿"_s, Motif::Stack, kLinkGrey);
    // The names do not follow the positions: SpeedButton9 stands third. A button that moves should
    // keep its name.
    add(u"SpeedButton9"_s, u"经营历程"_s, Motif::Clock, kSystemTeal);
    AddSeparator(layout);
    add(u"SpeedButton3"_s, u"库存情况"_s, Motif::Warehouse, kStockBrown);
    add(u"SpeedButton4"_s, u"销售情况"_s, Motif::Chart, kSalesOrange);
    add(u"SpeedButton5"_s, u"资产负债"_s, Motif::Scales, kSystemTeal);
    add(u"SpeedButton6"_s, u"应收应付"_s, Motif::Coins, kMoneyGold);
    AddSeparator(layout);
    add(u"SpeedButton7"_s, u"期初建帐"_s, Motif::Flag, kArrowGreen);
    add(u"SpeedButton8"_s, u"退出系统"_s, Motif::Door, kExitRed);
    layout->addStretch(1);
    return bar;
}

QFrame *MakeSecondToolBar()
{
    QFrame *bar = ToolBar(u"Panel2"_s);
    auto *layout = static_cast<QHBoxLayout *>(bar->layout());
    const auto add = [layout](const QString &name, const QString &caption, Motif motif, const QColor &colour) {
        layout->addWidget(PictureButton(name, caption, motif, colour, 16, Qt::ToolButtonTextBesideIcon));
    };
    add(u"SpeedButton10"_s, u"物价管理"_s, Motif::Tag, kSalesOrange);
    add(u"SpeedButton11"_s, u"业务模板"_s, Motif::Stack, kPurchaseBlue);
    add(u"SpeedButton13"_s, u"购买记录"_s, Motif::Document, kLinkGrey);
    add(u"SpeedButton15"_s, u"客商查询"_s, Motif::Magnifier, kSystemTeal);
    add(u"SpeedButton14"_s, u"刷卡"_s, Motif::Card, kMoneyGold);
    // The stretch stands before the last button, which pushes "联系我们" alone to the right end.
    layout->addStretch(1);
    add(u"SpeedButton12"_s, u"联系我们"_s, Motif::Phone, kArrowGreen);
    return bar;
}

Navigator::Navigator(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(sectionColumn());
    layout->addWidget(navigatorArea(), 1);
    // Has to come last: it uses the panels that sectionColumn() collects and the notebook that
    // navigatorArea() creates.
    selectSection(0);
}

QFrame *Navigator::sectionColumn()
{
    auto *column = new QFrame;
    column->setObjectName(u"Panel3"_s);
    column->setFixedWidth(116);
    Paint(column, kColumnGrey);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(6, 6, 6, 6);
    // The position in this list is the page index, so a new or moved caption needs the same change
    // in the page list of navigatorArea().
    const QStringList captions = {u"进货管理"_s, u"销售管理"_s, u"库存管理"_s, u"财务管理"_s, u"系统维护"_s};
    for (int i = 0; i < captions.size(); ++i) {
        // The names run from "Panel5" to "Panel9". The handler keeps `i` by value, as the loop
        // variable is gone when the click comes; `this` outlasts the panels, which are its
        // descendants.
        auto *panel =
            new SectionPanel(u"Panel"_s + QString::number(5 + i), captions[i], [this, i] { selectSection(i); });
        sections_.append(panel);
        layout->addWidget(panel);
    }
    layout->addStretch(1);
    return column;
}

QFrame *Navigator::navigatorArea()
{
    auto *area = new QFrame;
    area->setObjectName(u"Panel4"_s);
    Paint(area, kSelectedGreen);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(15, 8, 15, 15);
    auto *masterData = new QHBoxLayout;
    const QList<FlowDef> row = {
        {u"OutlookBtn1"_s, u"零售客户"_s, Motif::Person, kSalesOrange},
        {u"OutlookBtn2"_s, u"批发客户"_s, Motif::Person, kPurchaseBlue},
        {u"OutlookBtn3"_s, u"供货商"_s, Motif::Truck, kStockBrown},
        {u"OutlookBtn4"_s, u"职员信息"_s, Motif::People, kSystemTeal},
        {u"OutlookBtn5"_s, u"商品信息"_s, Motif::Box, kMoneyGold},
        {u"OutlookBtn6"_s, u"会计科目"_s, Motif::Book, QColor(140, 90, 160)},
    };
    for (const FlowDef &b : row) {
        QToolButton *button = PictureButton(b.name, b.caption, b.motif, b.colour, 32, Qt::ToolButtonTextUnderIcon);
        // White on the green while usable; a disabled button keeps the style's grey.
        QPalette white = button->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            white.setColor(group, QPalette::ButtonText, Qt::white);
        button->setPalette(white);
        masterData->addWidget(button);
    }
    masterData->addStretch(1);
    layout->addLayout(masterData);

    auto *frame = new QFrame;
    frame->setObjectName(u"Panel10"_s);
    frame->setFrameShape(QFrame::StyledPanel);
    Paint(frame, kCream);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    notebook_ = new QStackedWidget;
    notebook_->setObjectName(u"Notebook1"_s);
    // A page's index is its place in this list: SalesPage() is 1, as "销售管理" is in sectionColumn().
    // The pages are made without a parent and the notebook takes them over.
    for (QWidget *page : {PurchasePage(), SalesPage(), StockPage(), MoneyPage(), SystemPage()})
        notebook_->addWidget(page);
    frameLayout->addWidget(notebook_);
    // The stretch gives the notebook's frame all the height that the master data row leaves.
    layout->addWidget(frame, 1);
    return area;
}

// Restyles every panel on each call, so the one selected before turns cream again without being
// remembered. `index` must be 0 to 4: with another value no panel would be green, while the
// notebook would keep its page.
void Navigator::selectSection(int index)
{
    for (int i = 0; i < sections_.size(); ++i) {
        const bool selected = i == index;
        const QColor background = selected ? kSelectedGreen : kCream;
        // QColor::name() gives the "#rrggbb" form that a style sheet takes; the selected green
        // becomes "#79b597".
        sections_[i]->setStyleSheet(u"QLabel { background-color: %1; color: %2; border: 1px solid #a0a0a0; }"_s.arg(
            background.name(), selected ? u"white"_s : u"black"_s));
    }
    notebook_->setCurrentIndex(index);
}

QString Navigator::currentPage() const
{
    // Answers the name the page got from Page(), such as "jhgl" for the first section, so renaming
    // a page changes what callers receive.
    return notebook_->currentWidget()->objectName();
}

} // namespace kalvo::client

#include "navigator.moc"
