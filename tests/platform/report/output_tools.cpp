#include "tests/platform/report/output_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kalvo::test {

bool ToolInstalled(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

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
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString &path)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

bool RenderFirstPage(const QString &path, int dpi, const QString &png)
{
    QFile::remove(png);
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), path, png.chopped(4)}); // it adds ".png"
    return QFileInfo::exists(png);
}

QStringList PdfBarcodes(const QString &path)
{
    const QString image = path + QStringLiteral("-page.png");
    RenderFirstPage(path, 600, image);
    const QString found = RunTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), image});
    return found.split(u'\n', Qt::SkipEmptyParts);
}

QString WorkbookStrings(const QString &path)
{
    return RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
}

QString WorkbookCell(const QString &path, const QString &reference)
{
    const QString sheet =
        RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    return QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(reference)).match(sheet).captured(0);
}

QString WorkbookCellFormat(const QString &path, const QString &reference)
{
    static const QHash<int, QString> builtIn{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                             {2, QStringLiteral("0.00")},    {3, QStringLiteral("#,##0")},
                                             {4, QStringLiteral("#,##0.00")}};
    const int style = QRegularExpression(QStringLiteral(" s=\"(\\d+)\"")).match(WorkbookCell(path, reference)).captured(1).toInt();
    const QString styles = RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/styles.xml")});
    const QString cellStyles = QRegularExpression(QStringLiteral("<cellXfs.*?</cellXfs>"),
                                                  QRegularExpression::DotMatchesEverythingOption)
                                   .match(styles)
                                   .captured(0);
    QRegularExpressionMatchIterator xfs = QRegularExpression(QStringLiteral("<xf [^>]*numFmtId=\"(\\d+)\"")).globalMatch(cellStyles);
    int numberFormat = 0;
    for (int i = 0; i <= style && xfs.hasNext(); ++i)
        numberFormat = xfs.next().captured(1).toInt();
    if (builtIn.contains(numberFormat))
        return builtIn.value(numberFormat);
    return QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(numberFormat))
        .match(styles)
        .captured(1)
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

} // namespace kalvo::test
