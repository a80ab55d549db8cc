#include "platform/report/report_preview.h"

#include "platform/report/report_renderer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::report {

ReportPreview::ReportPreview(const ReportPage &page, PreviewActions actions, QWidget *parent)
    : QDialog(parent), page_(page), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(page.jobTitle);
    printer_->setDocName(page.jobTitle);
    ApplyPaper(*printer_, page);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *target) {
        QPainter painter(target);
        DrawReport(painter, *target, page_, false);
    });

    bar_ = new QWidget(this);
    auto *buttons = new QHBoxLayout(bar_);
    buttons->setContentsMargins(4, 4, 4, 4);
    addButton(QStringLiteral("上一页"), QStringLiteral("PreviousPage"),
              [this] { view_->setCurrentPage(view_->currentPage() - 1); });
    addButton(QStringLiteral("下一页"), QStringLiteral("NextPage"),
              [this] { view_->setCurrentPage(view_->currentPage() + 1); });
    addButton(QStringLiteral("放大"), QStringLiteral("ZoomIn"), [this] { view_->zoomIn(); });
    addButton(QStringLiteral("缩小"), QStringLiteral("ZoomOut"), [this] { view_->zoomOut(); });
    addButton(QStringLiteral("整页"), QStringLiteral("FitPage"), [this] { view_->fitInView(); });
    buttons->addStretch();
    addButton(QStringLiteral("打印(&P)"), QStringLiteral("PrintButton"), actions.print);
    addButton(QStringLiteral("PDF文件(&F)"), QStringLiteral("PdfButton"), actions.savePdf);
    addButton(QStringLiteral("关闭(&C)"), QStringLiteral("CloseButton"), [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    layout->addWidget(view_, 1);
    resize(900, 700);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::addButton(const QString &caption, const QString &name, const std::function<void()> &run)
{
    auto *button = new QToolButton(bar_);
    button->setText(caption);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(button, &QToolButton::clicked, this, [run] {
        if (run)
            run();
    });
    bar_->layout()->addWidget(button);
}

} // namespace kalvo::report
