/*
 * Opens the guide on the first request and shows its pages in one window, made anew after it was
 * closed or when its parent no longer fits. A guide that failed to open is kept, so later requests
 * report it again without another try.
 */
#include "platform/help/help_desk.h"

#include "platform/help/help_book.h"
#include "platform/help/help_window.h"
#include "platform/ui/prompter.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace kalvo::help {

HelpDesk::HelpDesk(QString collectionFile, QString searchFolder)
    : collectionFile_(std::move(collectionFile)), searchFolder_(std::move(searchFolder))
{}

HelpDesk::~HelpDesk()
{
    // Deleted before the members go, since the window was made over the guide in book_.
    delete window_;
}

HelpBook *HelpDesk::book()
{
    if (!book_)
        book_ = std::make_unique<HelpBook>(collectionFile_, searchFolder_);
    return book_->isOpen() ? book_.get() : nullptr;
}

HelpWindow *HelpDesk::window() const
{
    return window_;
}

void HelpDesk::show(const QStringList &contexts)
{
    HelpBook *guide = book();
    if (!guide) {
        ui::ShowMessage(u"找不到帮助文件“%1”。"_s.arg(collectionFile_));
        return;
    }
    QWidget *front = QApplication::activeModalWidget();
    // The QPointer turns null with the delete, so the next test makes a window over the current
    // modal dialog, or over none.
    if (window_ && window_->parentWidget() != front)
        delete window_;
    if (!window_) {
        window_ = new HelpWindow(*guide, front);
        window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    window_->showPage(guide->pageOf(contexts));
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace kalvo::help
