/*
 * Draws a flow chart of work steps and turns a click on a step into an action on the main window.
 * A static table gives each step its look, place and action; the constructor makes one button per
 * row and connects those that have an action. The tick box goes its own way: FormShow reads the
 * stored setting into it, and done writes it back before the dialog closes.
 */
#include "client/shell/tfflow.h"

#include "client/core/account_settings.h"
#include "client/core/client_dataset.h"
#include "client/core/document_doors.h"
#include "client/shell/failure_handler.h"
#include "client/shell/flat_look.h"
#include "client/shell/guide_setting.h"
#include "client/shell/tfmain.h"
#include "client/shell/window_door.h"
#include "client/core/work_chooser_door.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

using Action = std::function<void(TFmain &main, QDialog &guide)>;

// The mode is captured by value, because the action stays in the step table long after this call
// has returned.
Action Chooser(const QString &workMode)
{
    return [workMode](TFmain &main, QDialog &) { Open<WorkChooser>(main, {workMode}); };
}

// Goes through the main window's clickItem, so the step meets the same enabled and rights checks
// as the menu item itself.
Action Click(const QString &item)
{
    return [item](TFmain &main, QDialog &) { main.clickItem(item); };
}

struct StepButton {
    QString name;
    QString caption;
    Motif motif;
    QColor colour;
    QPoint place;
    Action action; // none for "开始"
};

const QList<StepButton> &StepButtons()
{
    // Static because the click handlers in TFflow keep references to these rows; a list made anew
    // for each call would leave them dangling.
    static const QList<StepButton> buttons = {
        {u"OutlookBtn38"_s, u"开始"_s, Motif::Start, kArrowGreen, {34, 15}, {}},
        {u"OutlookBtn1"_s, u"基本信息"_s, Motif::Box, kMoneyGold, {133, 15}, Chooser(u"基本信息录入"_s)},
        {u"OutlookBtn2"_s, u"期初建帐"_s, Motif::Flag, kArrowGreen, {277, 15}, Chooser(u"期初建帐"_s)},
        {u"OutlookBtn3"_s, u"业务录入"_s, Motif::Document, kPurchaseBlue, {421, 15}, Chooser(u"业务录入"_s)},
        {u"OutlookBtn4"_s,
         u"业务草稿"_s,
         Motif::Stack,
         kLinkGrey,
         {565, 15},
         [](TFmain &main, QDialog &) { Open<DocumentList>(main, {.listMode = u"业务草稿"_s}); }},
        {u"OutlookBtn5"_s, u"业务查询"_s, Motif::Magnifier, kSystemTeal, {422, 175}, Chooser(u"业务查询"_s)},
        {u"OutlookBtn6"_s, u"年结存"_s, Motif::Calendar, kSystemTeal.darker(130), {221, 118}, Click(u"N35"_s)},
        {u"OutlookBtn7"_s, u"月结存"_s, Motif::Calendar, kSystemTeal, {221, 182}, Click(u"N34"_s)},
        {u"OutlookBtn8"_s, u"数据备份"_s, Motif::Disk, kPurchaseBlue, {221, 246}, Click(u"N134"_s)},
        {u"OutlookBtn9"_s,
         u"退出"_s,
         Motif::Door,
         kExitRed,
         {565, 314},
         [](TFmain &, QDialog &guide) { guide.reject(); }},
    };
    return buttons;
}

// The lines that join the steps, drawn as sunken bevels.
const QList<QLine> kJoins = {
    {68, 42, 133, 42},    {215, 42, 277, 42},   {359, 42, 421, 42},   {503, 42, 565, 42},
    {462, 69, 462, 175},  {606, 69, 606, 202},  {606, 202, 504, 202}, {422, 202, 340, 202},
    {340, 145, 340, 273}, {303, 145, 340, 145}, {303, 209, 340, 209}, {303, 273, 340, 273},
};

// The ground of the guide: the lines between its buttons.
class FlowCanvas : public QWidget
{
    Q_OBJECT

public:
    FlowCanvas()
    {
        setObjectName(u"ScrollBox1"_s);
        Paint(this, kColumnGrey);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Each line is drawn twice to look sunken: grey where the table puts it, then white one
        // pixel right and down. The first, from (68, 42) to (133, 42), gets its white edge from
        // (69, 43) to (134, 43).
        QPainter painter(this);
        for (const QLine &line : kJoins) {
            painter.setPen(QPen(Qt::gray, 1));
            painter.drawLine(line);
            painter.setPen(QPen(Qt::white, 1));
            painter.drawLine(line.translated(1, 1));
        }
    }
};

QToolButton *StepButtonWidget(const StepButton &step, QWidget *canvas)
{
    // A step without an action is drawn smaller, 34 pixels wide instead of 82. The ends of the
    // joining lines count on these sizes: the start button at x 34 ends at 68, where the first
    // line begins, and y 42 is the middle of a button at 15 that is 54 high. Change a size or a
    // place and the lines must move too.
    const bool start = !step.action;
    QToolButton *button =
        PictureButton(step.name, step.caption, step.motif, step.colour, start ? 24 : 32, Qt::ToolButtonTextUnderIcon);
    button->setParent(canvas);
    button->setGeometry(QRect(step.place, QSize(start ? 34 : 82, 54)));
    QFont font = button->font();
    font.setPixelSize(14);
    button->setFont(font);
    QPalette black = button->palette();
    black.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(black);
    return button;
}

QLabel *Label(const QString &text, QWidget *parent, const QPoint &place)
{
    auto *label = new QLabel(text, parent);
    label->move(place);
    return label;
}

QWidget *StepsPanel(QWidget *canvas)
{
    auto *panel = new QFrame(canvas);
    panel->setObjectName(u"Panel1"_s);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(13, 110, 190, 190);
    auto *layout = new QVBoxLayout(panel);
    // A document is saved into a store: the stores come first.
    for (const QString &text : {u"操作步骤："_s, u"1、录入基本信息"_s, u"    先建分店仓库"_s, u"2、录入期初数据"_s,
                                u"3、录入业务单据"_s, u"4、查询所需的业务数据"_s, u"5、对数据进行维护"_s}) {
        // Made without a parent; adding it to the layout gives it to the panel, which then deletes
        // it.
        auto *label = new QLabel(text);
        label->setStyleSheet(u"color: blue;"_s);
        layout->addWidget(label);
    }
    return panel;
}

} // namespace

TFflow::TFflow(TFmain &main, QWidget *parent)
    : FormDialog(parent,
                 Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      startUp_(new QCheckBox(u"启动时显示"_s))
{
    setObjectName(u"Fflow"_s);
    setWindowTitle(u"操作向导"_s);
    setFixedSize(676, 381);
    Paint(this, kColumnGrey);
    auto *canvas = new FlowCanvas;
    for (const StepButton &step : StepButtons()) {
        QToolButton *button = StepButtonWidget(step, canvas);
        // The row is captured by reference, which holds because the table lives until the program
        // ends. The guide passes itself along, so that a step can close it.
        if (step.action)
            connect(button, &QToolButton::clicked, this,
                    [this, &step] { Guarded([&] { step.action(main_, *this); }); });
    }
    Label(u"存盘"_s, canvas, {520, 24});
    Label(u"审核"_s, canvas, {468, 112});
    Label(u"审核"_s, canvas, {612, 120});
    StepsPanel(canvas);
    startUp_->setObjectName(u"CheckBox1"_s);
    startUp_->setParent(canvas);
    startUp_->move(13, 345);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas);
}

void TFflow::FormShow()
{
    // Read at each showing, so the tick follows the stored setting and not what an earlier showing
    // left.
    ClientDataSet rows(main_.data(), DataSetProvider1);
    rows.open(GuideSettingSql());
    startUp_->setChecked(GuideShownAtStart(rows));
}

void TFflow::done(int result)
{
    // Accept, reject, Esc and the close button of a visible dialog all end in done, as does the
    // guide's own exit step through reject, so storing here covers each way out.
    Guarded([this] { storeStartUpFlag(); });
    QDialog::done(result);
}

void TFflow::storeStartUpFlag()
{
    // The setting is read again and the tick staged on the fresh rows, so nothing is sent to the
    // server when the tick equals what is stored there.
    ClientDataSet rows(main_.data(), DataSetProvider1);
    rows.open(GuideSettingSql());
    StageGuideShownAtStart(rows, startUp_->isChecked());
    if (rows.hasChanges())
        ApplySettingChanges(rows);
}

} // namespace kalvo::client

#include "tfflow.moc"
