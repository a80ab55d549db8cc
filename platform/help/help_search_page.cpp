/*
 * Holds every search back until there is an engine with a complete index. The first show event
 * creates the engine and schedules the indexing; until that ends, runSearch only sets
 * searchWaits_, and indexingFinished clears it and runs the search. The words are read from the
 * query widget at the moment of running, so several waiting searches become one, for the latest
 * words.
 */
#include "platform/help/help_search_page.h"

#include "platform/help/help_book.h"
#include "platform/help/search_words.h"

#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace kalvo::help {

HelpSearchPage::HelpSearchPage(HelpBook &book, QWidget *parent)
    : QWidget(parent), book_(book), query_(new QHelpSearchQueryWidget), layout_(new QVBoxLayout(this))
{
    query_->setObjectName(u"HelpSearchQuery"_s);
    connect(query_, &QHelpSearchQueryWidget::search, this, &HelpSearchPage::runSearch);
    layout_->setContentsMargins(4, 4, 4, 4);
    layout_->addWidget(query_);
}

void HelpSearchPage::search(const QString &words)
{
    // This only fills the field and starts nothing, so the search is run explicitly; before the
    // first show it waits.
    query_->setSearchInput(words);
    runSearch();
}

void HelpSearchPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!started_)
        startIndexing();
}

void HelpSearchPage::startIndexing()
{
    // Set before the folder is tried, so that a refusal does not add another label each time the
    // page is shown.
    started_ = true;
    QHelpEngineCore *collection = book_.searchCollection();
    if (!collection) {
        query_->setEnabled(false);
        auto *refusal =
            new QLabel(u"全文搜索要在文件夹 %1 中建立索引，但这个文件夹不能写入。"_s.arg(book_.searchFolder()));
        refusal->setWordWrap(true);
        layout_->addWidget(refusal, 1, Qt::AlignTop);
        return;
    }
    // The result widget deletes its engine with itself, and so with the window.
    engine_ = new QHelpSearchEngine(collection, this);
    QHelpSearchResultWidget *results = engine_->resultWidget();
    results->setObjectName(u"HelpSearchResults"_s);
    layout_->addWidget(results, 1);
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpSearchPage::pageChosen);
    connect(engine_, &QHelpSearchEngine::indexingFinished, this, [this] {
        indexing_ = false;
        if (std::exchange(searchWaits_, false))
            runSearch();
    });
    // Set before scheduling, so that a search asked for from here on waits.
    indexing_ = true;
    engine_->scheduleIndexDocumentation();
}

void HelpSearchPage::runSearch()
{
    if (!engine_ || indexing_) {
        searchWaits_ = true;
        return;
    }
    engine_->search(SearchInput(query_->searchInput()));
}

} // namespace kalvo::help
