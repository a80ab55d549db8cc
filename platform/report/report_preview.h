#pragma once
// The preview window of one report page: its sheets as they will print, with
// paging and zoom, and two ways out that need no printer to be there for the
// second: "打印(&P)" and "PDF文件(&F)". What they do is the caller's, so every
// print of the programs prints and writes PDFs one way.

#include "platform/report/report_page.h"

#include <QDialog>
#include <functional>

class QPrinter;
class QPrintPreviewWidget;

namespace kalvo::report {

struct PreviewActions {
    std::function<void()> print;
    std::function<void()> savePdf;
};

class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(const ReportPage &page, PreviewActions actions, QWidget *parent = nullptr);
    ~ReportPreview() override;

private:
    void addButton(const QString &caption, const QString &name, const std::function<void()> &run);

    const ReportPage &page_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget *view_;
    QWidget *bar_;
};

} // namespace kalvo::report
