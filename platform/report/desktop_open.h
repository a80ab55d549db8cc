#pragma once
// Opening a saved file with the desktop's program for its type
// (QDesktopServices), where the desktop names one (xdg-mime). Tests install a
// stand-in, so that nothing is launched.

#include <QString>
#include <functional>

namespace kalvo::report {

// Answers whether a program took the file.
using FileOpener = std::function<bool(const QString &path)>;

bool OpenWithDesktop(const QString &path);

// Installs `opener` in place of the desktop for the lifetime of the guard.
class ScopedFileOpener
{
public:
    explicit ScopedFileOpener(FileOpener opener);
    ~ScopedFileOpener();
    ScopedFileOpener(const ScopedFileOpener &) = delete;
    ScopedFileOpener &operator=(const ScopedFileOpener &) = delete;

private:
    FileOpener previous_;
};

} // namespace kalvo::report
