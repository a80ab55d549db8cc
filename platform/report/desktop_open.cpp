#include "platform/report/desktop_open.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kalvo::report {
namespace {

FileOpener &InstalledOpener()
{
    static FileOpener opener;
    return opener;
}

// xdg-open starts even where no program takes the file's type, so the
// desktop is asked first which one would; where it cannot say, it may try.
bool DesktopHasProgramFor(const QString &path)
{
    QProcess query;
    query.start(u"xdg-mime"_s, {u"query"_s, u"default"_s, QMimeDatabase().mimeTypeForFile(path).name()});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit)
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool OpenWithDesktop(const QString &path)
{
    if (const FileOpener &opener = InstalledOpener())
        return opener(path);
    return DesktopHasProgramFor(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ScopedFileOpener::ScopedFileOpener(FileOpener opener) : previous_(std::exchange(InstalledOpener(), std::move(opener)))
{}

ScopedFileOpener::~ScopedFileOpener()
{
    InstalledOpener() = std::move(previous_);
}

} // namespace kalvo::report
