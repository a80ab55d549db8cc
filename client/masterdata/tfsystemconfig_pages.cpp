// The seven pages of the configuration window and their controls.

#include "client/masterdata/system_configuration.h"
#include "client/masterdata/tfsystemconfig.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The name becomes the control's object name, by which its value is found again, so it must match
// the key in ConfigurationControls(); the caption can change freely.
struct Control {
    QString name;
    QString caption;
};

// `keys` is the configuration window. Its event filter on the box is what makes Enter move on to
// the next control.
QLineEdit *Box(const QString &name, QObject *keys)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->installEventFilter(keys);
    return box;
}

QSpinBox *Spin(const QString &name, QObject *keys)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(name);
    // The default upper limit of a QSpinBox is 99, which would cut off larger running numbers;
    // negative values are ruled out.
    spin->setRange(0, std::numeric_limits<int>::max());
    spin->installEventFilter(keys);
    return spin;
}

// Check boxes one under the other on `page`.
QVBoxLayout *AddChecks(QWidget *page, const QList<Control> &checks)
{
    // The layout is installed on the page at once, so each box added becomes a child of the page
    // and can be found there by name.
    auto *column = new QVBoxLayout(page);
    for (const Control &check : checks) {
        auto *box = new QCheckBox(check.caption);
        box->setObjectName(check.name);
        column->addWidget(box);
    }
    return column;
}

QWidget *CheckPage(const QList<Control> &checks)
{
    auto *page = new QWidget;
    // The stretch takes the spare height, which keeps the boxes together at the top.
    AddChecks(page, checks)->addStretch();
    return page;
}

} // namespace

// The object names do not follow the order on the page: Edit12 stands between Edit3 and Edit4. The
// order here sets the rows only, and the name ties a box to its setting.
QWidget *TFsystemconfig::companyPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    for (const Control &box : QList<Control>{{u"Edit1"_s, u"单位全名"_s},
                                             {u"Edit2"_s, u"单位电话"_s},
                                             {u"Edit3"_s, u"单位地址"_s},
                                             {u"Edit12"_s, u"邮编"_s},
                                             {u"Edit4"_s, u"税号"_s},
                                             {u"Edit5"_s, u"开户银行"_s},
                                             {u"Edit6"_s, u"帐号"_s},
                                             {u"Edit13"_s, u"网址"_s},
                                             {u"Edit14"_s, u"电子邮件"_s}})
        form->addRow(box.caption, Box(box.name, this));
    return page;
}

QWidget *TFsystemconfig::numberingPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    const QStringList kinds = {u"零售客户"_s, u"批发客户"_s, u"供货商"_s, u"商品"_s, u"单据"_s};
    // The position in `kinds` fixes the control names: k = 0 gives Edit7 and SpinEdit1, k = 4
    // gives Edit11 and SpinEdit5. Reordering the list, or inserting into it, would attach settings
    // to the wrong kind, and a sixth kind would clash with Edit12 and SpinEdit6 on other pages.
    for (int k = 0; k < kinds.size(); ++k) {
        auto *group = new QGroupBox(kinds[k] + u"自动编号配置"_s);
        auto *form = new QFormLayout(group);
        form->addRow(u"编号前缀"_s, Box(u"Edit%1"_s.arg(7 + k), this));
        form->addRow(u"当前号码"_s, Spin(u"SpinEdit%1"_s.arg(1 + k), this));
        column->addWidget(group);
    }
    column->addStretch();
    return page;
}

QWidget *TFsystemconfig::startUpPage()
{
    auto *page = new QWidget;
    QVBoxLayout *column = AddChecks(page, {{u"CheckBox1"_s, u"启动时显示库存上限报警"_s},
                                           {u"CheckBox2"_s, u"启动时显示库存下限报警"_s},
                                           {u"CheckBox3"_s, u"启动时显示超期应收应付款"_s},
                                           {u"CheckBox4"_s, u"启动时显示超额应收应付款"_s},
                                           {u"CheckBox5"_s, u"启动时显示需回访的客户"_s},
                                           {u"CheckBox10"_s, u"启动时显示今天过生日的客户"_s},
                                           {u"CheckBox17"_s, u"启动时显示应收单据"_s},
                                           {u"CheckBox18"_s, u"启动时显示需提醒的批发客户"_s},
                                           {u"CheckBox12"_s, u"启动时显示需复查的客户"_s},
                                           {u"CheckBox27"_s, u"启动时显示需提醒的供货商"_s}});
    // The box is hidden, not left out, so a lookup by name still finds it. Hiding it explicitly
    // also keeps it from appearing when the page is shown.
    page->findChild<QCheckBox *>(u"CheckBox12"_s)->setHidden(true);
    auto *lead = new QFormLayout;
    // Continues the numbering after SpinEdit1 to SpinEdit5 of the numbering page.
    lead->addRow(u"客户生日提前提醒天数"_s, Spin(u"SpinEdit6"_s, this));
    column->addLayout(lead);
    column->addStretch();
    return page;
}

// Check boxes get no event filter, so Enter does not step from one to the next here as it does in
// the text and spin boxes.
QWidget *TFsystemconfig::printingPage()
{
    return CheckPage({{u"CheckBox6"_s, u"零售单打印后审核入帐"_s},
                      {u"CheckBox7"_s, u"批发单打印后审核入帐"_s},
                      {u"CheckBox8"_s, u"零售单打印时直接打印"_s},
                      {u"CheckBox9"_s, u"批发单打印时直接打印"_s},
                      {u"CheckBox21"_s, u"打印单据时先保存单据"_s}});
}

QWidget *TFsystemconfig::discountPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *automatic = new QCheckBox(u"自动打折"_s);
    automatic->setObjectName(u"CheckBox11"_s);
    column->addWidget(automatic);
    auto *points = new QFormLayout;
    points->addRow(u"客户每购买一次商品所能获得的积分"_s, Box(u"Edit17"_s, this));
    column->addLayout(points);
    // Both buttons become children of the same page, which makes Qt treat them as one exclusive
    // pair; showValues relies on this when it checks RadioButton2.
    for (const Control &basis :
         QList<Control>{{u"RadioButton1"_s, u"按消费积分打折"_s}, {u"RadioButton2"_s, u"按会员级别打折"_s}}) {
        auto *button = new QRadioButton(basis.caption);
        button->setObjectName(basis.name);
        column->addWidget(button);
    }
    // The one place where levels_ is set. showValues, typedValues and moveInGrid use it without a
    // null test.
    levels_ = buildLevelGrid();
    column->addWidget(levels_, 1);
    return page;
}

QTableWidget *TFsystemconfig::buildLevelGrid()
{
    // Column 0 holds the headings, columns 1 and 2 the points and rate that the window reads and
    // writes through kPointsColumn and kRateColumn.
    auto *grid = new QTableWidget(kMemberLevelRows, 3);
    grid->setObjectName(u"StringGrid1"_s);
    grid->setHorizontalHeaderLabels({u"会员级别"_s, kLevelPointsTitle, kLevelRateTitle});
    grid->verticalHeader()->hide();
    // The row height follows the font: a font 16 pixels high gives rows of 24.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    const int widths[] = {70, 164, 126};
    for (int column = 0; column < 3; ++column)
        grid->setColumnWidth(column, widths[column]);
    const QStringList labels = {u"一级会员"_s, u"二级会员"_s, u"三级会员"_s, u"四级会员"_s,
                                u"五级会员"_s, u"六级会员"_s, u"七级会员"_s};
    for (int row = 0; row < kMemberLevelRows; ++row) {
        // the first column is fixed, as a heading of its row
        auto *label = new QTableWidgetItem(row < labels.size() ? labels[row] : QString());
        // Enabled alone, without the selectable and editable flags, so the edit triggers below
        // have no effect on this column.
        label->setFlags(Qt::ItemIsEnabled);
        label->setBackground(grid->palette().button());
        grid->setItem(row, 0, label);
    }
    // Typing on a current cell opens its editor straight away, without a double click first.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Starts on the points of the first level, since column 0 takes no input.
    grid->setCurrentCell(0, 1);
    // The filter recognises the grid by comparing it with levels_ and then moves between cells
    // instead of leaving for the next control.
    grid->installEventFilter(this);
    return grid;
}

QWidget *TFsystemconfig::queryPage()
{
    return CheckPage({{u"CheckBox26"_s, u"应收应付明细不显示应收应付为零的单据"_s}});
}

// These names continue a numbering shared by all the pages, so a new check box needs a number not
// used on another page, or a lookup by name could find the wrong one.
QWidget *TFsystemconfig::otherPage()
{
    return CheckPage({{u"CheckBox13"_s, u"单据编号不可以修改"_s},
                      {u"CheckBox14"_s, u"操作界面使用大字体"_s},
                      {u"CheckBox15"_s, u"单据中的分店仓库不可以修改"_s},
                      {u"CheckBox16"_s, u"模仿超市收银"_s},
                      {u"CheckBox19"_s, u"允许负库存"_s},
                      {u"CheckBox20"_s, u"零售单中的价格不可以修改"_s},
                      {u"CheckBox22"_s, u"启用客户价格跟踪"_s}});
}

} // namespace kalvo::client
