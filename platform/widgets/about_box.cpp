/*
 * Puts the whole dialog together in its constructor: a titled group with a column of text and link
 * labels, and below it a row with the button that closes the box. The program passed in decides
 * whether the optional rows are added. No pointers are kept, since the layouts hand the widgets to
 * the dialog.
 */
#include "platform/widgets/about_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::widgets {
namespace {

const QString kWebAddress = u"https://kalvo.org"_s;
const QString kSecondWebAddress = u"https://kalvo.org/help"_s;
const QString kMailAddress = u"service@kalvo.org"_s;

QLabel *Link(const QString &caption, const QString &target, const QString &shown)
{
    // The three-argument arg() fills the places in one pass, so a %1 inside an address would not
    // be replaced again. An empty caption leaves the link alone on its row.
    auto *label = new QLabel(u"%1<a href=\"%2\" style=\"color:black\">%3</a>"_s.arg(caption, target, shown));
    // Without this a click would only emit linkActivated, which nothing here listens to.
    label->setOpenExternalLinks(true);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TFabout::TFabout(Program program, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"关于..."_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto *group = new QGroupBox(u"关于"_s);
    auto *lines = new QVBoxLayout(group);
    auto *label1 = new QLabel(u"Morvek---Vendaro"_s);
    label1->setObjectName(u"Label1"_s);
    QFont big = label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    label1->setFont(big);
    lines->addWidget(label1);
    lines->addWidget(new QLabel(u"版权所有 © 2024-2026 Kalvo 开发组"_s));
    lines->addWidget(new QLabel(u"Kalvo 开发组 出品"_s));
    lines->addWidget(new QLabel(u"服务热线：400-000-0000"_s));
    if (program == Program::Client)
        lines->addWidget(new QLabel(u"服务QQ号：10000"_s));
    lines->addWidget(Link(u"邮件："_s, u"mailto:"_s + kMailAddress, kMailAddress));
    lines->addWidget(Link(u"网址："_s, kWebAddress, kWebAddress));
    if (program == Program::Client)
        lines->addWidget(Link(QString(), kSecondWebAddress, kSecondWebAddress));

    auto *ok = new QPushButton(u"确认"_s);
    ok->setObjectName(u"SpeedButton1"_s);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

} // namespace kalvo::widgets
