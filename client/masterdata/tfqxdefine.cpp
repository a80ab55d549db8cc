/*
 * Shows the rights of one operator as check boxes on tabs and sends the whole set back on saving.
 * The constructor creates one empty scroll area per class of rights; FormShow then queries the
 * data and fills them, so UserId has to be set before the window is shown. While filling, each box
 * is recorded with its name in one list, which ticks() reads back for saving. The rate box is kept
 * apart, and it exists only if the placer asked for one.
 */
#include "client/masterdata/tfqxdefine.h"

#include "client/masterdata/list_view.h"
#include "client/masterdata/right_boxes.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "common/replies.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Its width in the window's font is measured in BuildRightBoxes and handed to the placer, so a
// longer text changes where the rate box goes.
const QString kRateLabel = u"：所能打的最低折扣率(0.00)"_s;

// What the operator holds of one right.
struct HeldRight {
    bool held = false;
    QString param;
};

} // namespace

TFqxdefine::TFqxdefine(ClientContext &context, QWidget *parent)
    : FormDialog(parent), context_(context), pages_(new QTabWidget)
{
    setObjectName(u"Fqxdefine"_s);
    setWindowTitle(u"权限定义"_s);
    pages_->setObjectName(u"PageControl1"_s);
    for (qsizetype tab = 0; tab < RightClasses().size(); ++tab) {
        auto *scroll = new QScrollArea;
        // The names count from 1 while the tabs count from 0: tab 0 holds ScrollBox1.
        scroll->setObjectName(u"ScrollBox"_s + QString::number(tab + 1));
        scroll->setWidget(new QWidget);
        scrollBoxes_.append(scroll);
        pages_->addTab(scroll, RightClasses()[tab]);
    }
    auto *panel = new QWidget;
    panel->setObjectName(u"Panel1"_s);
    auto *buttons = new QHBoxLayout(panel);
    buttons->addStretch();
    buttons->addWidget(button(u"SpeedButton12"_s, u"确定(&O)"_s, &TFqxdefine::SpeedButton12Click));
    QToolButton *cancel = button(u"SpeedButton1"_s, u"取消(&C)"_s, nullptr);
    connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addWidget(button(u"SpeedButton2"_s, u"全选(&A)"_s, &TFqxdefine::SpeedButton2Click));
    buttons->addWidget(button(u"SpeedButton3"_s, u"全清(&E)"_s, &TFqxdefine::SpeedButton3Click));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_, 1);
    layout->addWidget(panel);
    resize(screenArea().width() - 10, screenArea().height() - 30);
}

// With a handler, the click runs it under Guarded. A null handler leaves the button unconnected,
// as for the cancel button, which the constructor wires to reject() itself.
QToolButton *TFqxdefine::button(const QString &name, const QString &caption, void (TFqxdefine::*handler)())
{
    QToolButton *tool = FlatButton(name, caption);
    tool->setFixedSize(75, 22);
    if (handler)
        connect(tool, &QToolButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    return tool;
}

// The boxes are placed across the scroll boxes' widths, so the window takes
// its size before it is shown and its tabs are laid out.
QRect TFqxdefine::screenArea() const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen->geometry();
}

void TFqxdefine::FormShow()
{
    // On a 1920 by 1080 screen at the origin the window is 1910 by 1050, so the centres (959, 539)
    // and (954, 524) put it at (5, 15).
    move(screenArea().center() - rect().center());
    // Has to come before BuildRightBoxes, which takes the width for all tabs from the current one.
    pages_->setCurrentIndex(0);
    BuildRightBoxes();
}

// One check box per right, tab by tab in `ord` order, placed in lines across
// the scroll box; the discount right with its label and rate box.
void TFqxdefine::BuildRightBoxes()
{
    // Keyed by right id, so the operator's rights are fetched once and looked up for every tab. If
    // an id came twice, the later row would count.
    QHash<qint64, HeldRight> held;
    for (const db::Row &row : context_.data().open(DataSetProvider2, UserRightsSql(UserId)))
        held.insert(row.integer(u"rightid"_s), {row.text(u"ifhave"_s) == reply::kTrue, row.text(u"f_param"_s)});
    const int labelWidth = fontMetrics().horizontalAdvance(kRateLabel);
    // Every tab is as wide as the one shown; the others get their size only when shown.
    const QScrollArea *shown = scrollBoxes_[pages_->currentIndex()];
    // The frame takes space on both sides: a scroll box 1000 wide with a frame of 1 leaves 998 for
    // the boxes.
    const int width = shown->width() - 2 * shown->frameWidth();
    for (qsizetype tab = 0; tab < RightClasses().size(); ++tab) {
        QWidget *content = scrollBoxes_[tab]->widget();
        RightBoxPlacer placer(RightClasses()[tab], width, labelWidth);
        int bottom = 0;
        for (const db::Row &row : context_.data().open(DataSetProvider1, RightsOfClassSql(RightClasses()[tab]))) {
            const QString name = row.text(u"name"_s);
            // A right without a row for this operator yields a default HeldRight, so its box
            // starts unticked and its parameter empty.
            const HeldRight right = held.value(row.integer(u"id"_s));
            const RightBoxPlace place = placer.place(name);
            auto *box = new QCheckBox(name, content);
            box->setGeometry(place.box.x(), place.box.y(), place.width, box->sizeHint().height());
            box->setChecked(right.held);
            box->show(); // the shown tab's content is visible already
            boxes_.append({name, box});
            if (place.rate) {
                auto *label = new QLabel(kRateLabel, content);
                label->setGeometry(place.label->x(), place.label->y(), labelWidth, label->sizeHint().height());
                label->show();
                rate_ = new QLineEdit(right.param, content);
                rate_->setObjectName(u"rate"_s);
                rate_->setGeometry(place.rate->x(), place.rate->y(), RightBoxPlacer::kRateWidth,
                                   rate_->sizeHint().height());
                rate_->show();
            }
            // Several boxes can share a line, so the lowest edge so far is kept instead of the
            // last box's edge.
            bottom = std::max(bottom, box->geometry().bottom());
        }
        // The content is sized by hand because its children are placed without a layout. A tab
        // without rights ends up 12 pixels high.
        content->resize(width, bottom + 12);
    }
}

QList<RightTick> TFqxdefine::ticks() const
{
    QList<RightTick> ticks;
    for (const RightBox &right : boxes_)
        ticks.append({right.name, right.box->isChecked()});
    return ticks;
}

void TFqxdefine::SpeedButton12Click()
{
    // No arguments come back when the rate is refused, and the server is not called then. Without
    // a rate box an empty text is passed.
    const std::optional<QStringList> arguments = UserrightArguments(UserId, ticks(), rate_ ? rate_->text() : QString());
    if (!arguments) {
        ui::ShowMessage(kRateRefusal);
        return;
    }
    // An answer other than "true" gives the general failure text and leaves the window open with
    // its ticks, so the user can try again.
    if (context_.data().call(u"userright"_s, *arguments) != reply::kTrue) {
        ui::ShowMessage(reply::kFailed);
        return;
    }
    accept();
}

void TFqxdefine::SpeedButton2Click()
{
    tickCurrentTab(true);
}

void TFqxdefine::SpeedButton3Click()
{
    tickCurrentTab(false);
}

void TFqxdefine::tickCurrentTab(bool ticked)
{
    // The search descends from the tab's scroll area into its content, so it reaches the boxes of
    // this tab and no others.
    for (QCheckBox *box : pages_->currentWidget()->findChildren<QCheckBox *>())
        box->setChecked(ticked);
}

} // namespace kalvo::client
