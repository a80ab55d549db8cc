#include "tests/platform/report/output_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

} // namespace kalvo::test
