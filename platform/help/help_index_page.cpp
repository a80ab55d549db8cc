/*
 * Typing, Enter and clicks come down to two steps: narrow filters the engine's index model and
 * sets the current row, and choose looks up that row's word in the book and emits pageChosen. The
 * view holds no words itself; the model belongs to the engine and fills in the background after
 * createIndex.
 */
#include "platform/help/help_index_page.h"

#include "platform/help/help_book.h"

#include <QHelpIndexModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::help {

HelpIndexPage::HelpIndexPage(HelpBook &book, QWidget *parent)
    : QWidget(parent), book_(book), typed_(new QLineEdit), words_(new QListView)
{
    typed_->setObjectName(u"HelpIndexWord"_s);
    words_->setObjectName(u"HelpIndex"_s);
    words_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view of its own on the engine's model, as for the contents.
    QHelpIndexModel *model = book_.engine().indexModel();
    words_->setModel(model);
    connect(typed_, &QLineEdit::textChanged, this, &HelpIndexPage::narrow);
    connect(typed_, &QLineEdit::returnPressed, this, [this] { choose(words_->currentIndex()); });
    connect(words_, &QListView::activated, this, &HelpIndexPage::choose);
    connect(words_, &QListView::clicked, this, &HelpIndexPage::choose);
    // Connected before createIndex starts, so the signal cannot be missed; narrow then applies
    // whatever was typed while the index was still being built.
    connect(model, &QHelpIndexModel::indexCreated, this, &HelpIndexPage::narrow);
    model->createIndex(book_.engine().currentFilter());

    auto *caption = new QLabel(u"查找关键字(&L)："_s);
    caption->setBuddy(typed_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(caption);
    layout->addWidget(typed_);
    layout->addWidget(words_);
}

void HelpIndexPage::narrow()
{
    auto *model = static_cast<QHelpIndexModel *>(words_->model());
    const QModelIndex best = model->filter(typed_->text());
    // Without a valid match the first row becomes current, so that Enter has a word to choose; in
    // an empty list nothing is current.
    words_->setCurrentIndex(best.isValid() ? best : model->index(0, 0));
}

void HelpIndexPage::choose(const QModelIndex &word)
{
    // Enter in an empty list passes an invalid index, whose text is empty.
    const QUrl page = book_.pageOfWord(word.data().toString());
    if (!page.isEmpty())
        Q_EMIT pageChosen(page);
}

} // namespace kalvo::help
