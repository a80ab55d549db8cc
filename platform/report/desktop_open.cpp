#include "platform/report/desktop_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace kalvo::report {
namespace {

FileOpener &InstalledOpener()
{
    static FileOpener opener;
    return opener;
}

} // namespace

bool OpenWithDesktop(const QString &path)
{
    if (const FileOpener &opener = InstalledOpener())
        return opener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ScopedFileOpener::ScopedFileOpener(FileOpener opener) : previous_(std::exchange(InstalledOpener(), std::move(opener)))
{
}

ScopedFileOpener::~ScopedFileOpener()
{
    InstalledOpener() = std::move(previous_);
}

} // namespace kalvo::report
