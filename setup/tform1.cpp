/*
 * Builds the launcher's window and turns its clicks, keys and mouse moves into actions. The
 * constructor lays out the panel, the choice and the buttons, then puts the window's event filter
 * on its child widgets, through which Esc and the link's mouse events arrive. Both install buttons
 * end in startInstaller, which reports the outcome in a message box. Starting an installer also
 * changes the process's current folder, and the link looks for its page in that folder.
 */
#include "setup/tform1.h"

#include "platform/ui/prompter.h"
#include "setup/editions.h"
#include "setup/installer_start.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kalvo::setup {

using namespace Qt::StringLiterals;

namespace {

const QString kStepsPage = u"软件安装使用步骤.htm"_s;

// A line of the panel. Mouse moves over it go on to the panel, so that they
// count as moves over the rest of the panel.
QLabel *Line(const QString &text, QVBoxLayout *lines)
{
    // Created without a parent; the panel's layout takes it over. Tracking makes the label receive
    // moves while no button is held down.
    auto *label = new QLabel(text);
    label->setMouseTracking(true);
    lines->addWidget(label, 0, Qt::AlignLeft);
    return label;
}

QToolButton *Button(const QString &name, const QString &caption, int width)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setFixedSize(width, 25);
    return button;
}

bool IsEscape(const QEvent *event)
{
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

} // namespace

// The widgets start without a parent and are owned by the window once the layouts below have taken
// them in.
TForm1::TForm1(const QString &launcherFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      launcherFolder_(launcherFolder),
      panel_(new QFrame),
      link_(new QLabel(u"【请参看：软件安装使用步骤】"_s)),
      editions_(new QComboBox)
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"《Vendaro》行业管理软件系列"_s);
    setFixedSize(491, 339);
    // Needs the fixed size set above. With 1920 x 1040 available from 0,0 the centres are (959,
    // 519) and (245, 169), so the window goes to (714, 350).
    move(screen()->availableGeometry().center() - rect().center());

    panel_->setObjectName(u"ScrollBox1"_s);
    panel_->setFixedSize(491, 265);
    panel_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel_->setMouseTracking(true);
    auto *lines = new QVBoxLayout(panel_);
    lines->setContentsMargins(24, 12, 24, 12);
    Line(u"《Vendaro》是由以下几个软件组成的行业管理软件系列："_s, lines);
    // Readers count from 1, the table from 0: item 0 becomes "1、Astrel版".
    for (int i = 0; i < Editions().size(); ++i)
        Line(EditionLine(i + 1, Editions().at(i)), lines)->setIndent(16);
    Line(u"【注：数据库安装完成后请重新启动计算机。重启动后请先运行服务器程序。】"_s, lines);
    link_->setObjectName(u"Label11"_s);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setMouseTracking(true);
    paintLink(false);
    lines->addWidget(link_, 0, Qt::AlignLeft);

    editions_->setObjectName(u"ComboBox1"_s);
    editions_->setMinimumWidth(180);
    // Added in the table's order, so that an index in this list is also an index into Editions();
    // SpeedButton1Click depends on it.
    for (const Edition &edition : Editions())
        editions_->addItem(edition.name);
    auto *choice = new QHBoxLayout;
    choice->addStretch();
    choice->addWidget(new QLabel(u"您将安装的软件："_s));
    choice->addWidget(editions_);
    choice->addStretch();

    QToolButton *install = Button(u"SpeedButton1"_s, u"安装(&S)"_s, 77);
    connect(install, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    QToolButton *database = Button(u"SpeedButton4"_s, u"安装数据库(&Z)"_s, 106);
    connect(database, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    QToolButton *quit = Button(u"SpeedButton2"_s, u"退出(&C)"_s, 77);
    connect(quit, &QToolButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(install);
    buttons->addWidget(database);
    buttons->addWidget(quit);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(panel_);
    layout->addStretch();
    layout->addLayout(choice);
    layout->addLayout(buttons);

    // Comes last because the widgets become descendants of the window only through the layouts
    // above. The search is recursive and so reaches the panel's labels too; a widget added later
    // would need the filter installed separately.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each showing goes back to the first edition, so an earlier choice is not kept.
    editions_->setCurrentIndex(0);
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // The filter sits on the children only; this catches Esc when the window itself receives the
    // key.
    if (IsEscape(event))
        close();
    else
        QWidget::keyPressEvent(event);
}

// Keys reach the window before the control that has the focus; the mouse
// over the link and over the rest of the panel colours the link.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the child, which therefore cannot use Esc for itself.
    if (IsEscape(event)) {
        close();
        return true;
    }
    // Qt stops passing a mouse event up to the parents only when it was both handled and accepted,
    // hence accept() as well as true.
    if (watched == link_ && event->type() == QEvent::MouseMove) {
        paintLink(true);
        event->accept(); // not on to the panel, which would paint it back
        return true;
    }
    // Leaves the event to the panel. This turns the link blue again once the mouse has moved off
    // it.
    if (watched == panel_ && event->type() == QEvent::MouseMove)
        paintLink(false);
    if (watched == link_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Label11Click();
    return QWidget::eventFilter(watched, event);
}

void TForm1::SpeedButton1Click()
{
    const int chosen = editions_->currentIndex();
    // The index is -1 while nothing is selected, and then the button does nothing.
    if (chosen >= 0)
        startInstaller(Editions().at(chosen).name, EditionInstaller(Editions().at(chosen).name));
}

void TForm1::SpeedButton4Click()
{
    startInstaller(u"数据库"_s, kDatabaseInstaller);
}

void TForm1::startInstaller(const QString &what, const QString &program)
{
    // An empty text means that the installer started. The refusal carries no full stop, as the
    // message below adds it. StartInstaller has by then made the launcher's folder current, so the
    // success message can build the full path from QDir::current(). Passing both texts to one
    // arg() call keeps a "%1" inside a path from being replaced.
    const QString refusal = StartInstaller(launcherFolder_, program);
    if (refusal.isEmpty())
        ui::ShowMessage(
            u"已启动%1的安装程序 %2。"_s.arg(what, QDir::cleanPath(QDir::current().absoluteFilePath(program))));
    else
        ui::ShowMessage(u"没有启动%1的安装程序：%2。"_s.arg(what, refusal), ui::kCaptionInfo, ui::Icon::Warning);
}

// The page lies in the current folder: the folder the launcher was started
// from until an installer is started, its own folder afterwards.
void TForm1::Label11Click()
{
    // Looked for first, so that a missing page and a computer unable to open it get different
    // messages.
    const QString page = QDir::current().absoluteFilePath(kStepsPage);
    if (!QFileInfo::exists(page))
        ui::ShowMessage(u"没有找到安装步骤的说明 %1。"_s.arg(page), ui::kCaptionInfo, ui::Icon::Warning);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        ui::ShowMessage(u"不能打开安装步骤的说明 %1：这台电脑上没有能显示网页的程序。"_s.arg(page), ui::kCaptionInfo,
                        ui::Icon::Warning);
    else
        ui::ShowMessage(u"已打开安装步骤的说明 %1。"_s.arg(page));
}

void TForm1::paintLink(bool underMouse)
{
    // Changes copies of the palette and the font and sets them back, which leaves the link's other
    // colours and font settings alone.
    QPalette palette = link_->palette();
    palette.setColor(QPalette::WindowText, underMouse ? Qt::red : Qt::blue);
    link_->setPalette(palette);
    QFont font = link_->font();
    font.setUnderline(underMouse);
    link_->setFont(font);
}

} // namespace kalvo::setup
