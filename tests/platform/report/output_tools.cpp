#include "tests/platform/report/output_tools.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kalvo::test {

bool ToolInstalled(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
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

QStringList PdfBarcodes(const QString &path)
{
    const QString image = path + QStringLiteral("-page");
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"), QStringLiteral("-singlefile"), path, image});
    const QString found = RunTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), image + QStringLiteral(".png")});
    return found.split(u'\n', Qt::SkipEmptyParts);
}

QString WorkbookStrings(const QString &path)
{
    return RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
}

} // namespace kalvo::test
