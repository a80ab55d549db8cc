/*
 * Joins three ways of finding a page to one browser: clicks in the contents, words of the index,
 * search results and the toolbar's contents button all go through showPage. The browser's source
 * is the only record of the current page, and page() reads it back. The index page, the search
 * page and the toolbar action keep references to the book, so it must outlive the window.
 */
#include "platform/help/help_window.h"

#include "platform/help/help_book.h"
#include "platform/help/help_browser.h"
#include "platform/help/help_index_page.h"
#include "platform/help/help_search_page.h"

#include <QHelpContentModel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::help {

HelpWindow::HelpWindow(HelpBook &book, QWidget *parent)
    : QWidget(parent, Qt::Window),
      browser_(new HelpBrowser(book)),
      tabs_(new QTabWidget),
      index_(new HelpIndexPage(book)),
      search_(new HelpSearchPage(book))
{
    setObjectName(u"HelpWindow"_s);
    setWindowTitle(u"帮助"_s);
    resize(960, 680);
    auto *tools = new QToolBar;
    tools->addAction(u"后退"_s, browser_, &QTextBrowser::backward);
    tools->addAction(u"前进"_s, browser_, &QTextBrowser::forward);
    tools->addAction(u"目录"_s, this, [this, &book] { showPage(book.contents()); });

    tabs_->setObjectName(u"HelpTabs"_s);
    tabs_->addTab(contentsTab(book), u"目录(&C)"_s);
    tabs_->addTab(index_, u"索引(&I)"_s);
    tabs_->addTab(search_, u"搜索(&S)"_s);
    connect(index_, &HelpIndexPage::pageChosen, this, &HelpWindow::showPage);
    connect(search_, &HelpSearchPage::pageChosen, this, &HelpWindow::showPage);

    // The tabs and the browser were created without a parent; the splitter and the layout bring
    // them into the window's tree, which deletes them with the window.
    auto *splitter = new QSplitter;
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    // Only the page stretches, so a wider window gives its extra width to the text and not to the
    // tabs.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 680});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(splitter);
}

// A view of its own on the engine's model: the engine's content widget
// would outlive no window but the first.
QWidget *HelpWindow::contentsTab(HelpBook &book)
{
    QHelpContentModel *model = book.engine().contentModel();
    auto *contents = new QTreeView;
    contents->setObjectName(u"HelpContents"_s);
    contents->setHeaderHidden(true);
    contents->setModel(model);
    // The view sits directly on the engine's model, so its index can go to contentItemAt as it is;
    // a proxy between them would need mapping first.
    connect(contents, &QTreeView::clicked, this,
            [this, model](const QModelIndex &index) { showPage(model->contentItemAt(index)->url()); });
    // With the tree as context the connection ends with the tree, while the engine's model lives
    // on. The top level is opened after each rebuild, because a reset model loses what was
    // expanded.
    connect(model, &QHelpContentModel::contentsCreated, contents, [contents] { contents->expandToDepth(0); });
    model->createContents(book.engine().currentFilter());
    return contents;
}

void HelpWindow::showPage(const QUrl &page)
{
    // Choosing the page already shown keeps the reader's place in it. The comparison includes the
    // fragment, so another anchor of the same page still moves there.
    if (page != browser_->source())
        browser_->setSource(page);
}

QUrl HelpWindow::page() const
{
    return browser_->source();
}

void HelpWindow::showTab(QWidget &tab)
{
    tabs_->setCurrentWidget(&tab);
}

} // namespace kalvo::help
