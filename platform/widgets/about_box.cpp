#include "platform/widgets/about_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvo::widgets {
namespace {

const QString kWebAddress = QStringLiteral("https://kalvo.org");
const QString kSecondWebAddress = QStringLiteral("https://kalvo.org/help");
const QString kMailAddress = QStringLiteral("service@kalvo.org");

QLabel *Link(const QString &caption, const QString &target, const QString &shown)
{
    auto *label = new QLabel(QStringLiteral("%1<a href=\"%2\" style=\"color:black\">%3</a>").arg(caption, target, shown));
    label->setOpenExternalLinks(true);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TFabout::TFabout(Program program, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto *group = new QGroupBox(QStringLiteral("关于"));
    auto *lines = new QVBoxLayout(group);
    auto *label1 = new QLabel(QStringLiteral("Morvek---Vendaro"));
    label1->setObjectName(QStringLiteral("Label1"));
    QFont big = label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    label1->setFont(big);
    lines->addWidget(label1);
    lines->addWidget(new QLabel(QStringLiteral("版权所有 © 2024-2026 Kalvo 开发组")));
    lines->addWidget(new QLabel(QStringLiteral("Kalvo 开发组 出品")));
    lines->addWidget(new QLabel(QStringLiteral("服务热线：400-000-0000")));
    if (program == Program::Client)
        lines->addWidget(new QLabel(QStringLiteral("服务QQ号：10000")));
    lines->addWidget(Link(QStringLiteral("邮件："), QStringLiteral("mailto:") + kMailAddress, kMailAddress));
    lines->addWidget(Link(QStringLiteral("网址："), kWebAddress, kWebAddress));
    if (program == Program::Client)
        lines->addWidget(Link(QString(), kSecondWebAddress, kSecondWebAddress));

    auto *ok = new QPushButton(QStringLiteral("确认"));
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

} // namespace kalvo::widgets
