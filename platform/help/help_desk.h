#pragma once
// A program's help: its guide and the one help window that shows it. The
// window opens over the window in front, even a modal one (a window beside
// a modal dialog would take no input), and a later request shows its page
// in the same window.

#include <QPointer>
#include <QString>
#include <memory>

namespace kalvo::help {

class HelpBook;
class HelpWindow;

class HelpDesk
{
public:
    // `collectionFile`: the guide's ".qhc", read when help is first asked for.
    explicit HelpDesk(QString collectionFile);
    ~HelpDesk();

    // Shows the page of `context`, the contents for an empty or unknown one.
    void show(const QString &context);
    void showContents() { show({}); }
    // The guide; nullptr when its files cannot be read.
    HelpBook *book();
    // The help window, while it is open.
    HelpWindow *window() const;

private:
    QString collectionFile_;
    std::unique_ptr<HelpBook> book_;
    QPointer<HelpWindow> window_;
};

} // namespace kalvo::help
