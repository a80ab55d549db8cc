#pragma once
// The print harness's output: pages built by the report builder are gathered
// (every previewed page, every page of a print or PDF) and written into one PDF at
// the end; a workbook is saved where the harness was told.

#include "client/print/print_output.h"

namespace kalvo::tools {

class FileOutput : public client::PrintOutput
{
public:
    explicit FileOutput(QString path) : path_(std::move(path)) {}

    client::BuildResult build(const client::BuildInput &input) override;
    void preview(const report::ReportPage &page, const QString &layoutName) override;
    QString print(const QList<report::ReportPage> &pages, const QString &layoutName) override;
    bool savePdf(const QList<report::ReportPage> &pages, const QString &layoutName) override;
    void show(const report::Workbook &book, const QString &layoutName) override;

    // Writes the gathered pages; false when there are none or the file cannot be written.
    bool writePages() const;
    bool workbookWritten() const { return workbookWritten_; }

private:
    QString path_;
    QList<report::ReportPage> pages_;
    bool workbookWritten_ = false;
};

} // namespace kalvo::tools
