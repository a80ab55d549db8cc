/*
 * Runs command-line programs on finished PDF and xlsx files and returns what they print, so tests
 * can check output independently of the code that wrote it. The readers go through RunTool(),
 * whose empty result on a timeout flows on as empty text or an empty list. Barcodes take two
 * steps, rendering to a PNG and then decoding it; workbook cells are cut out of the unzipped XML
 * with regular expressions.
 */
#include "tests/platform/report/output_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kalvo::test {

bool ToolInstalled(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The variable belongs to the whole process, and the destructor clears it without restoring an
// earlier value, so two of these objects must not overlap.
OutputDir::OutputDir()
{
    qputenv("KALVO_OUTPUT_DIR", dir_.path().toUtf8());
}

OutputDir::~OutputDir()
{
    qunsetenv("KALVO_OUTPUT_DIR");
}

QStringList OutputDir::files() const
{
    return QDir(dir_.path()).entryList(QDir::Files, QDir::Name);
}

QString RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started. A run may take up to 60 seconds.
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString &path)
{
    return RunTool(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
}

bool RenderFirstPage(const QString &path, int dpi, const QString &png)
{
    // An image left by an earlier run would make the check at the end succeed although nothing was
    // rendered.
    QFile::remove(png);
    RunTool(u"pdftoppm"_s,
            {u"-r"_s, QString::number(dpi), u"-png"_s, u"-singlefile"_s, path, png.chopped(4)}); // it adds ".png"
    return QFileInfo::exists(png);
}

QStringList PdfBarcodes(const QString &path)
{
    const QString image = path + u"-page.png"_s;
    // The result is not checked: without an image zbarimg has nothing to decode and the list comes
    // out empty.
    RenderFirstPage(path, 600, image);
    const QString found = RunTool(u"zbarimg"_s, {u"-q"_s, image});
    return found.split(u'\n', Qt::SkipEmptyParts);
}

QString WorkbookStrings(const QString &path)
{
    return RunTool(u"unzip"_s, {u"-p"_s, path, u"xl/sharedStrings.xml"_s});
}

QString WorkbookCell(const QString &path, const QString &reference)
{
    const QString sheet = RunTool(u"unzip"_s, {u"-p"_s, path, u"xl/worksheets/sheet1.xml"_s});
    // The quote after the reference keeps "B2" from matching the cell "B20".
    return QRegularExpression(u"<c r=\"%1\"[^>]*(/>|>.*?</c>)"_s.arg(reference)).match(sheet).captured(0);
}

QString WorkbookCellFormat(const QString &path, const QString &reference)
{
    static const QHash<int, QString> builtIn{
        {0, u"General"_s}, {1, u"0"_s}, {2, u"0.00"_s}, {3, u"#,##0"_s}, {4, u"#,##0.00"_s}};
    // A cell without a style attribute yields 0, the first entry of cellXfs.
    const int style = QRegularExpression(u" s=\"(\\d+)\""_s).match(WorkbookCell(path, reference)).captured(1).toInt();
    const QString styles = RunTool(u"unzip"_s, {u"-p"_s, path, u"xl/styles.xml"_s});
    const QString cellStyles =
        QRegularExpression(u"<cellXfs.*?</cellXfs>"_s, QRegularExpression::DotMatchesEverythingOption)
            .match(styles)
            .captured(0);
    QRegularExpressionMatchIterator xfs = QRegularExpression(u"<xf [^>]*numFmtId=\"(\\d+)\""_s).globalMatch(cellStyles);
    int numberFormat = 0;
    // The style is a position in cellXfs: for s="2" the loop takes three entries and keeps the
    // number format of the third.
    for (int i = 0; i <= style && xfs.hasNext(); ++i)
        numberFormat = xfs.next().captured(1).toInt();
    // Built-in formats are known by number alone and need no entry in styles.xml; others are
    // looked up there by their id.
    if (builtIn.contains(numberFormat))
        return builtIn.value(numberFormat);
    return QRegularExpression(u"<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\""_s.arg(numberFormat))
        .match(styles)
        .captured(1)
        .replace(u"&quot;"_s, u"\""_s);
}

} // namespace kalvo::test
