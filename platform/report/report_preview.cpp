/*
 * Shows a report page in a dialog by having DrawReport paint it on a printer object owned by the
 * dialog. The constructor lays that printer out, hands it to the preview widget and answers the
 * widget's paint requests. Paging and zoom buttons act on the widget, while printing and PDF
 * saving run the caller's actions.
 */
#include "platform/report/report_preview.h"

#include "platform/report/report_renderer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::report {

// The page is kept by reference and read again at each paint request, so it must outlive the
// dialog.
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

    // The bar and its layout have to exist before the first addButton, which appends to
    // bar_->layout().
    bar_ = new QWidget(this);
    auto *buttons = new QHBoxLayout(bar_);
    buttons->setContentsMargins(4, 4, 4, 4);
    addButton(u"上一页"_s, u"PreviousPage"_s, [this] { view_->setCurrentPage(view_->currentPage() - 1); });
    addButton(u"下一页"_s, u"NextPage"_s, [this] { view_->setCurrentPage(view_->currentPage() + 1); });
    addButton(u"放大"_s, u"ZoomIn"_s, [this] { view_->zoomIn(); });
    addButton(u"缩小"_s, u"ZoomOut"_s, [this] { view_->zoomOut(); });
    addButton(u"整页"_s, u"FitPage"_s, [this] { view_->fitInView(); });
    buttons->addStretch();
    addButton(u"打印(&P)"_s, u"PrintButton"_s, actions.print);
    addButton(u"PDF文件(&F)"_s, u"PdfButton"_s, actions.savePdf);
    addButton(u"关闭(&C)"_s, u"CloseButton"_s, [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    layout->addWidget(view_, 1);
    resize(900, 700);
}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
ReportPreview::~ReportPreview() = default;

void ReportPreview::addButton(const QString &caption, const QString &name, const std::function<void()> &run)
{
    auto *button = new QToolButton(bar_);
    button->setText(caption);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(button, &QToolButton::clicked, this, [run] {
        // Calling an empty std::function throws, so a button whose action was not given does
        // nothing.
        if (run)
            run();
    });
    bar_->layout()->addWidget(button);
}

} // namespace kalvo::report
