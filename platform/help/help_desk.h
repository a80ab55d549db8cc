#pragma once
// A program's help: its guide and the one help window that shows it. The
// window opens over the window in front, even a modal one (a window beside
// a modal dialog would take no input), and a later request shows its page
// in the same window.

#include <QPointer>
#include <QStringList>
#include <memory>

namespace kalvo::help {

class HelpBook;
class HelpWindow;

class HelpDesk
{
public:
    // `collectionFile`: the guide's ".qhc", read when help is first asked
    // for; the full-text search keeps its index under `searchFolder`
    // (UserSearchFolder()).
    HelpDesk(QString collectionFile, QString searchFolder);
    ~HelpDesk();

    // Shows the page of the first of `contexts` the guide knows, the
    // contents when it knows none.
    void show(const QStringList &contexts);
    void show(const QString &context) { show(QStringList{context}); }
    void showContents() { show(QStringList()); }
    // The guide; nullptr when its files cannot be read.
    HelpBook *book();
    // The help window, while it is open.
    HelpWindow *window() const;

private:
    QString collectionFile_;
    QString searchFolder_;
    std::unique_ptr<HelpBook> book_;
    QPointer<HelpWindow> window_;
};

} // namespace kalvo::help
