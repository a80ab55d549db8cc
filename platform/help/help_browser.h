#pragma once
// The page view of the help window: shows the guide's pages with their
// pictures, read from the guide, and opens links outside it with the
// desktop's handler.

#include <QTextBrowser>

namespace kalvo::help {

class HelpBook;

class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    HelpBrowser(const HelpBook &book, QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;

private:
    const HelpBook &book_;
};

} // namespace kalvo::help
