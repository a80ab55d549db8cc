#pragma once
// The full-text search of the help window, Qt's search engine over the
// guide: the words to look for, then the pages that hold them with a line of
// each; a click on one shows it. The guide is indexed when the page is first
// shown (into the book's search collection); a search asked for meanwhile
// runs once the index is complete. Chinese is looked for as the guide's
// pages hold it (search_words.h).

#include <QWidget>

class QHelpSearchEngine;
class QHelpSearchQueryWidget;
class QVBoxLayout;

namespace kalvo::help {

class HelpBook;

class HelpSearchPage : public QWidget
{
    Q_OBJECT

public:
    explicit HelpSearchPage(HelpBook &book, QWidget *parent = nullptr);

    // Looks for `words` as if they were typed and searched for.
    void search(const QString &words);
    // The engine, once the page was first shown; nullptr before, and when
    // the search collection cannot be written.
    QHelpSearchEngine *engine() const { return engine_; }

Q_SIGNALS:
    void pageChosen(const QUrl &page);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startIndexing();
    void runSearch();

    HelpBook &book_;
    QHelpSearchQueryWidget *query_;
    QVBoxLayout *layout_;
    QHelpSearchEngine *engine_ = nullptr;
    bool started_ = false;
    bool indexing_ = false;
    bool searchWaits_ = false;
};

} // namespace kalvo::help
