#pragma once
// The print dialog's tests: "health" and the scratch database in a temporary
// data folder, one layout to work on, every box answered by a scripted
// prompter, and an output that records what it was asked to build, preview,
// print, write as PDF and show instead of reaching the report engine.

#include "client/print/print_job.h"
#include "client/print/print_layout.h"
#include "client/print/print_output.h"
#include "client/print/print_table.h"
#include "platform/db/connection.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/support/qstring_printer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kalvo::test {

class RecordingOutput : public client::PrintOutput
{
public:
    client::BuildResult build(const client::BuildInput &input) override;
    void preview(const report::ReportPage &page, const QString &layoutName) override;
    QString print(const QList<report::ReportPage> &pages, const QString &layoutName) override;
    bool savePdf(const QList<report::ReportPage> &pages, const QString &layoutName) override;
    void show(const report::Workbook &book, const QString &layoutName) override;

    QString refusal;        // a build refused with this message
    QString printError;     // the printer's answer
    bool pdfWritten = true; // false: the PDF's file was not chosen or not written

    QList<client::BuildInput> builds;
    QList<report::ReportPage> previewed;
    QList<QList<report::ReportPage>> printed; // one list per print job
    QList<QList<report::ReportPage>> pdfs;    // one list per PDF file
    std::optional<report::Workbook> shown;
};

// The first column of every row of a page's data.
QStringList FirstColumn(const report::ReportPage &page);

class PrintFixture : public testing::Test
{
protected:
    PrintFixture();

    // Appends an item row: caption and key `caption`, printed when `ord` > 0.
    qint64 addItem(const QString &group, const QString &caption, int ord, int width = 25,
                   const QString &ptype = QStringLiteral("名+值"));
    void addSetting(client::PrintRow row);
    QList<client::PrintRow> layout() const { return store_.rows(); }
    // Fills printtemp with one column per value list entry; `firsts` are the "AB1" values.
    void fillTable(const QStringList &firsts, int columns = 2);
    client::PrintContext context() { return {*health_, *scratch_, QStringLiteral("2026-12-14"), output_}; }
    // The layout with the print table once it was filled, else without one.
    client::PrintCall call() { return {kLayout, table_.columns().isEmpty() ? nullptr : &table_, std::nullopt}; }

    // A name no shipped layout has, so each test starts from its own rows.
    inline static const QString kLayout = QStringLiteral("样张打印");

    QTemporaryDir folder_;
    std::unique_ptr<db::Connection> health_;
    std::unique_ptr<db::Connection> scratch_;
    client::PrintLayoutStore store_;
    client::PrintTable table_;
    RecordingOutput output_;
    ui::ScriptedPrompter prompter_;
    ui::ScopedPrompter prompts_{prompter_};
};

} // namespace kalvo::test
