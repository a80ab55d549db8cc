// kalvo-print: the print dialog driven from the command line, for tests and
// for people checking a layout, without a server. It loads a layout from
// "health" in the data folder (a fresh one when none is named) and prints it
// as a direct print does, or previews it answering Yes to every question,
// all pages into one PDF; or exports it into a workbook. `labels` prints goods
// labels with the label layout "商品标签打印" as stored, as the label dialog's
// print does: one row of labels per goods row, or with --purchase one label
// per piece of each line's `sl`.
//
//   kalvo-print [--data-dir DIR] pdf|xlsx LAYOUT OUT [--rows F] [--memo F] [--layout F] [--preview]
//   kalvo-print labels OUT.pdf --rows F [--purchase] [--barcode-length N]
//
// Files are in the tab format of `kalvo-cli sql`: --rows the print table
// (columns "AB1" …), --memo the lines of "名+多行" items (first column),
// --layout `printset` rows that replace the layout's. Messages go to
// standard error. Exit 0 when a page was printed or previewed (the dialog's
// Printed), the workbook or the labels written, 1 otherwise, 2 for a usage error.

#include "client/print/label_call.h"
#include "client/print/label_rows.h"
#include "client/print/label_sheet.h"
#include "client/print/print_table.h"
#include "client/print/tfprintset.h"
#include "client/core/scratch_database.h"
#include "platform/db/connection.h"
#include "platform/db/settings_database.h"
#include "platform/db/tsv_rows.h"
#include "platform/report/report_output.h"
#include "platform/ui/console_prompter.h"
#include "tests/tools/kalvo_print/file_output.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTextStream>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

constexpr int kExitPrinted = 0;
constexpr int kExitNotPrinted = 1;
constexpr int kExitUsage = 2;

// Messages to standard error; every question answered Yes.
class YesPrompter : public ui::ConsolePrompter
{
public:
    ui::Button ask(const QString &text, const QString &caption, ui::Icon, const QList<ui::Button> &,
                   ui::Button) override
    {
        QTextStream(stderr) << caption << ": " << text << " Yes" << Qt::endl;
        return ui::Button::Yes;
    }
};

void ReplaceLayout(db::Connection &health, const QString &layout, const QString &file)
{
    db::TsvRows rows = db::LoadTsvRows(file);
    qsizetype pname = rows.columns.indexOf(u"pname"_s);
    if (pname < 0) {
        rows.columns.append(u"pname"_s);
        pname = rows.columns.size() - 1;
    }
    for (QStringList &row : rows.rows) {
        row.resize(rows.columns.size());
        row[pname] = layout;
    }
    db::Transaction transaction(health);
    health.execute(u"DELETE FROM printset WHERE pname = ?"_s, {layout});
    db::InsertTsvRows(health, u"printset"_s, rows);
    transaction.commit();
}

void FillTable(client::PrintTable &table, const QString &file)
{
    const db::TsvRows rows = db::LoadTsvRows(file);
    table.create(rows.columns);
    for (const QStringList &row : rows.rows)
        table.append(row);
}

QStringList MemoLines(const QString &file)
{
    QStringList lines;
    for (const QStringList &row : db::LoadTsvRows(file).rows)
        lines << row.value(0);
    return lines;
}

int Print(const QCommandLineParser &options, const QStringList &args)
{
    if (args.size() != 3 || (args[0] != u"pdf"_s && args[0] != u"xlsx"_s)) {
        QTextStream(stderr) << "usage: kalvo-print [--data-dir DIR] pdf|xlsx LAYOUT OUT [--rows F] [--memo F] "
                               "[--layout F] [--preview]"
                            << Qt::endl;
        return kExitUsage;
    }
    const QString &layout = args[1];
    QTemporaryDir fresh;
    const QString folder = options.isSet(u"data-dir"_s) ? options.value(u"data-dir"_s) : fresh.path();
    const std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder);
    const std::unique_ptr<db::Connection> scratch = client::OpenScratchDatabase(folder, *health);
    if (options.isSet(u"layout"_s))
        ReplaceLayout(*health, layout, options.value(u"layout"_s));
    client::PrintTable table(*scratch);
    if (options.isSet(u"rows"_s))
        FillTable(table, options.value(u"rows"_s));
    const client::PrintCall call{layout, options.isSet(u"rows"_s) ? &table : nullptr,
                                 options.isSet(u"memo"_s) ? std::optional(MemoLines(options.value(u"memo"_s)))
                                                          : std::nullopt};

    tools::FileOutput output(args[2]);
    client::TFprintset dialog({*health, *scratch, QDate::currentDate().toString(u"yyyy-MM-dd"_s), output}, call,
                              [] { return QString(); });
    dialog.FormShow();
    if (args[0] == u"xlsx"_s) {
        dialog.SpeedButton5Click();
        return output.workbookWritten() ? kExitPrinted : kExitNotPrinted;
    }
    options.isSet(u"preview"_s) ? dialog.SpeedButton10Click() : dialog.SpeedButton11Click();
    dialog.close();
    if (!dialog.Printed())
        return kExitNotPrinted;
    if (!output.writePages()) {
        QTextStream(stderr) << "kalvo-print: cannot write " << args[2] << Qt::endl;
        return kExitNotPrinted;
    }
    return kExitPrinted;
}

int PrintLabels(const QCommandLineParser &options, const QStringList &args)
{
    if (args.size() != 2 || !options.isSet(u"rows"_s)) {
        QTextStream(stderr) << "usage: kalvo-print [--data-dir DIR] labels OUT.pdf --rows F [--purchase] "
                               "[--barcode-length N]"
                            << Qt::endl;
        return kExitUsage;
    }
    QTemporaryDir fresh;
    const QString folder = options.isSet(u"data-dir"_s) ? options.value(u"data-dir"_s) : fresh.path();
    const std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder);
    const QList<client::PrintRow> layout = client::PrintLayoutStore(*health, client::kLabelLayout).rows();
    const client::LabelSettings settings = client::ReadLabelSettings(layout);
    if (const QString refusal = client::CheckLabelSettings(settings); !refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return kExitNotPrinted;
    }
    const db::TsvRows rows = db::LoadTsvRows(options.value(u"rows"_s));
    report::ReportData goods{rows.columns, rows.rows};
    if (options.isSet(u"purchase"_s))
        goods = client::ExpandLabelRows(goods, client::LabelsPerRow(settings));
    const int barcodeLength = options.value(u"barcode-length"_s).toInt();
    const std::optional<report::ReportPage> page =
        client::LabelSheetPage(client::BuildLabelSheet({layout, goods, barcodeLength}));
    if (!page)
        return kExitNotPrinted;
    if (!report::WritePdf({*page}, args[1])) {
        QTextStream(stderr) << "kalvo-print: cannot write " << args[1] << Qt::endl;
        return kExitNotPrinted;
    }
    return kExitPrinted;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addOptions({{u"data-dir"_s, u"the data folder"_s, u"DIR"_s},
                        {u"rows"_s, u"the rows to print"_s, u"F"_s},
                        {u"memo"_s, u"the lines of multi-line items"_s, u"F"_s},
                        {u"layout"_s, u"printset rows replacing the layout's"_s, u"F"_s},
                        {u"preview"_s, u"preview instead of printing"_s},
                        {u"purchase"_s, u"labels from a purchase document"_s},
                        {u"barcode-length"_s, u"the length of the goods numbers"_s, u"N"_s}});
    options.process(app);
    YesPrompter prompter;
    ui::ScopedPrompter prompts(prompter);
    const QStringList args = options.positionalArguments();
    try {
        return args.value(0) == u"labels"_s ? PrintLabels(options, args) : Print(options, args);
    } catch (const std::exception &e) {
        QTextStream(stderr) << "kalvo-print: " << e.what() << Qt::endl;
        return kExitNotPrinted;
    }
}
