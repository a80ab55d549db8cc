#pragma once
// The help window "帮助": the guide's contents at the left, the page at the
// right, with back and forward.

#include <QWidget>

namespace kalvo::help {

class HelpBook;
class HelpBrowser;

class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow(HelpBook &book, QWidget *parent = nullptr);
    void showPage(const QUrl &page);
    QUrl page() const;

private:
    HelpBrowser *browser_;
};

} // namespace kalvo::help
