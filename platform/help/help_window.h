#pragma once
// The help window "帮助": at the left the guide's contents, its index and
// its full-text search, each a tab; at the right the page, with back and
// forward.

#include <QWidget>

class QTabWidget;

namespace kalvo::help {

class HelpBook;
class HelpBrowser;
class HelpIndexPage;
class HelpSearchPage;

class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow(HelpBook &book, QWidget *parent = nullptr);
    void showPage(const QUrl &page);
    QUrl page() const;
    HelpIndexPage &index() const { return *index_; }
    HelpSearchPage &search() const { return *search_; }
    // Brings the tab of the index or of the search to the front.
    void showTab(QWidget &tab);

private:
    QWidget *contentsTab(HelpBook &book);

    HelpBrowser *browser_;
    QTabWidget *tabs_;
    HelpIndexPage *index_;
    HelpSearchPage *search_;
};

} // namespace kalvo::help
