/*
 * Serves qthelp pages and pictures from the book, which must outlive the view, and leaves other
 * resources to QTextBrowser.
 */
#include "platform/help/help_browser.h"

#include "platform/help/help_book.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

namespace kalvo::help {

HelpBrowser::HelpBrowser(const HelpBook &book, QWidget *parent) : QTextBrowser(parent), book_(book)
{
    // With its own link handling off, QTextBrowser only emits anchorClicked, and the handler
    // chooses by scheme.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        if (link.scheme() == u"qthelp")
            setSource(link);
        else
            QDesktopServices::openUrl(link);
    });
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    if (name.scheme() == u"qthelp")
        return book_.fileData(name);
    return QTextBrowser::loadResource(type, name);
}

} // namespace kalvo::help
