#include "platform/help/help_window.h"

#include "platform/help/help_book.h"
#include "platform/help/help_browser.h"

#include <QHelpContentModel>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::help {

HelpWindow::HelpWindow(HelpBook &book, QWidget *parent) : QWidget(parent, Qt::Window), browser_(new HelpBrowser(book))
{
    setObjectName(u"HelpWindow"_s);
    setWindowTitle(u"帮助"_s);
    resize(960, 680);
    auto *tools = new QToolBar;
    tools->addAction(u"后退"_s, browser_, &QTextBrowser::backward);
    tools->addAction(u"前进"_s, browser_, &QTextBrowser::forward);
    tools->addAction(u"目录"_s, this, [this, &book] { showPage(book.contents()); });

    // A view of its own on the engine's model: the engine's content widget
    // would outlive no window but the first.
    QHelpContentModel *model = book.engine().contentModel();
    auto *contents = new QTreeView;
    contents->setObjectName(u"HelpContents"_s);
    contents->setHeaderHidden(true);
    contents->setModel(model);
    connect(contents, &QTreeView::clicked, this,
            [this, model](const QModelIndex &index) { showPage(model->contentItemAt(index)->url()); });
    connect(model, &QHelpContentModel::contentsCreated, contents, [contents] { contents->expandToDepth(0); });
    model->createContents(book.engine().currentFilter());

    auto *splitter = new QSplitter;
    splitter->addWidget(contents);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 720});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(splitter);
}

void HelpWindow::showPage(const QUrl &page)
{
    browser_->setSource(page);
}

QUrl HelpWindow::page() const
{
    return browser_->source();
}

} // namespace kalvo::help
