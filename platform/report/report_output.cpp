/*
 * Sends report pages to a PDF or to the default printer. PrintRun opens its output late: the first
 * add() has State choose between a reserved PDF and a printer, and a PageStream then draws that
 * page and the following ones on the one device. WritePdf() uses a PageStream directly, and
 * PreviewPage() either shows the preview window or does a one-page PrintRun. A run without pages
 * creates no file and no job, and its finish() answers true.
 */
#include "platform/report/report_output.h"

#include "platform/report/output_files.h"
#include "platform/report/report_renderer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

using namespace Qt::StringLiterals;

namespace kalvo::report {
namespace {

const QString kCannotWrite = u"打印文件无法写入。"_s;

// Report pages drawn one after another on one paged device.
class PageStream
{
public:
    explicit PageStream(std::unique_ptr<QPagedPaintDevice> device) : device_(std::move(device)) {}

    bool add(const ReportPage &page)
    {
        if (!painter_.isActive()) {
            // The paper is set before begin(), because begin() already starts the first page.
            ApplyPaper(*device_, page);
            if (!painter_.begin(device_.get()))
                return false;
            DrawReport(painter_, *device_, page, false);
            return true;
        }
        DrawReport(painter_, *device_, page, true);
        return true;
    }

    // An inactive painter counts as success: nothing was begun, or it has already ended.
    bool finish() { return !painter_.isActive() || painter_.end(); }

private:
    // Declared before the painter, so that the painter is destroyed first, while its device still
    // exists.
    std::unique_ptr<QPagedPaintDevice> device_;
    QPainter painter_;
};

std::unique_ptr<QPagedPaintDevice> PdfDevice(const QString &path, const QString &title)
{
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setTitle(title);
    writer->setResolution(1200);
    return writer;
}

std::unique_ptr<QPagedPaintDevice> PrinterDevice(const QString &title)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    return printer;
}

} // namespace

struct PrintRun::State {
    QString name;
    QString error;
    QString outputPath;
    std::unique_ptr<PageStream> stream;
    bool failed = false;

    // Opens the PDF or the default printer for a run whose first page is `page`.
    bool open(const ReportPage &page)
    {
        const QString dir = OutputDir();
        if (!dir.isEmpty()) {
            // The reserved file is still empty; the PDF writer then fills it under the same path.
            outputPath = ReserveOutputFile(dir, name, u".pdf"_s);
            if (outputPath.isEmpty())
                return refuse(kCannotWrite);
            stream = std::make_unique<PageStream>(PdfDevice(outputPath, page.jobTitle));
        } else {
            if (QPrinterInfo::availablePrinterNames().isEmpty())
                return refuse(kNoPrinter);
            stream = std::make_unique<PageStream>(PrinterDevice(page.jobTitle));
        }
        return true;
    }

    // Answers false so that callers can return it directly. `failed` is never cleared, so one
    // refused page makes finish() answer false even when later pages go through.
    bool refuse(const QString &message)
    {
        error = message;
        failed = true;
        return false;
    }
};

PrintRun::PrintRun(QString name) : state_(new State)
{
    state_->name = std::move(name);
}

PrintRun::~PrintRun()
{
    // A run dropped without finish() still ends its job here; after finish() the stream is already
    // gone.
    if (state_->stream)
        state_->stream->finish();
    delete state_;
}

bool PrintRun::add(const ReportPage &page)
{
    if (!state_->stream && !state_->open(page))
        return false;
    if (!state_->stream->add(page))
        return state_->refuse(OutputDir().isEmpty() ? kNoPrinter : kCannotWrite);
    return true;
}

bool PrintRun::finish()
{
    if (state_->stream && !state_->stream->finish())
        state_->refuse(kCannotWrite);
    // Releases the painter and the device. An add() after this would open a new output.
    state_->stream.reset();
    return !state_->failed;
}

QString PrintRun::error() const
{
    return state_->error;
}

QString PrintRun::outputPath() const
{
    return state_->outputPath;
}

bool WritePdf(const QList<ReportPage> &pages, const QString &path)
{
    if (pages.isEmpty())
        return false;
    PageStream stream(PdfDevice(path, pages.first().jobTitle));
    for (const ReportPage &page : pages)
        if (!stream.add(page))
            return false;
    return stream.finish();
}

void PreviewPage(const ReportPage &page, const QString &name, QWidget *parent, const PreviewActions &actions)
{
    if (!OutputDir().isEmpty()) {
        PrintRun run(name);
        run.add(page);
        run.finish();
        return;
    }
    ReportPreview(page, actions, parent).exec();
}

} // namespace kalvo::report
