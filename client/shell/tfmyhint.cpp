/*
 * Builds one dialog with two stacked pages and switches between them by the stored mode.
 * Construction and each mode change both end in FormShow, which picks the page and resets its
 * contents, so old progress never carries over into a new run. Progress and result calls then only
 * rewrite the labels and bar of the archiving page. The window never runs its own loop, so the
 * calls that must be seen at once process pending events themselves.
 */
#include "client/shell/tfmyhint.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The waiting text of each mode of the page "ybhint".
QString WaitingText(const QString &mode)
{
    static const QHash<QString, QString> texts = {
        {kHintPreparingExport, u"系统正在准备将要导出的数据，请稍候..."_s},
        {kHintVerifying, u"系统正在验证数据，请稍候..."_s},
        {kHintPreparingBackup, u"系统正在准备将要备份的数据，请稍候..."_s},
        {u"备份数据"_s, u"系统正在备份数据，请稍候..."_s},
        {u"恢复数据"_s, u"系统正在恢复数据，请稍候..."_s},
    };
    // A mode missing from the table yields an empty string, so the waiting page then shows only
    // its animation.
    return texts.value(mode);
}

QLabel *NamedLabel(const QString &name, const QString &text = {})
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

} // namespace

Tfmyhint::Tfmyhint(const QString &caption, const QString &hintMode, QWidget *parent)
    : QDialog(parent),
      Label2(NamedLabel(u"Label2"_s)),
      Label3(NamedLabel(u"Label3"_s)),
      Label4(NamedLabel(u"Label4"_s)),
      ProgressBar1(new QProgressBar),
      hintMode_(hintMode),
      pages_(new QStackedWidget),
      animation_(new QProgressBar)
{
    setObjectName(u"fmyhint"_s);
    setWindowTitle(caption);
    // A dialog frame with its caption and no buttons in it, above every window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    auto *backupPage = new QWidget;
    backupPage->setObjectName(u"backuphint"_s);
    auto *grid = new QGridLayout(backupPage);
    grid->addWidget(NamedLabel(u"Label1"_s, u"已完成："_s), 0, 0);
    grid->addWidget(Label2, 0, 1);
    Label3->setMinimumWidth(320);
    grid->addWidget(Label3, 1, 0, 1, 2);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    grid->addWidget(ProgressBar1, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *waitPage = new QWidget;
    waitPage->setObjectName(u"ybhint"_s);
    auto *wait = new QVBoxLayout(waitPage);
    wait->addWidget(Label4);
    animation_->setObjectName(u"Animate1"_s);
    animation_->setTextVisible(false);
    wait->addWidget(animation_);

    pages_->addWidget(backupPage);
    pages_->addWidget(waitPage);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    // Runs last because it writes to labels and pages that must already be built and added.
    FormShow();
}

void Tfmyhint::setHintMode(const QString &mode)
{
    hintMode_ = mode;
    FormShow();
    // A hidden window only stores its new mode and page; the caller still decides when it appears.
    if (isVisible())
        showNow();
}

void Tfmyhint::showProgress(const QString &fileName, int percent)
{
    // The label takes the number as given, while the bar ignores a value outside its range: 120
    // would read "120%" and leave the bar where it was.
    Label2->setText(QString::number(percent) + u'%');
    Label3->setText(fileName);
    ProgressBar1->setValue(percent);
}

void Tfmyhint::showResult(const QString &text)
{
    Label3->setText(text);
    // Lets the new text be painted even if the caller goes on working without returning to the
    // event loop.
    QCoreApplication::processEvents();
}

void Tfmyhint::showNow()
{
    show();
    raise();
    QCoreApplication::processEvents();
}

void Tfmyhint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres by subtracting half the window's own size: with a screen centre at x 959 and a width
    // of 400, the left edge lands at 959 - 199 = 760. It is done on showing, when the size is
    // settled.
    move(screen()->availableGeometry().center() - rect().center());
}

void Tfmyhint::FormShow()
{
    const bool archiving = hintMode_ == kHintArchiving;
    // The indexes follow the order in which the constructor adds the pages: progress first,
    // waiting second.
    pages_->setCurrentIndex(archiving ? 0 : 1);
    if (archiving) {
        Label2->clear();
        Label3->clear();
        ProgressBar1->setValue(0);
    } else {
        Label4->setText(WaitingText(hintMode_));
    }
    // A bar without a range runs as a busy animation.
    animation_->setRange(0, archiving ? 1 : 0);
}

} // namespace kalvo::client
