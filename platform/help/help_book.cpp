#include "platform/help/help_book.h"

#include <QHelpLink>

using namespace Qt::StringLiterals;

namespace kalvo::help {

HelpBook::HelpBook(const QString &collectionFile) : engine_(collectionFile)
{
    engine_.setReadOnly(true);
    if (engine_.setupData() && !engine_.registeredDocumentations().isEmpty())
        namespace_ = engine_.registeredDocumentations().first();
}

QUrl HelpBook::contents() const
{
    return QUrl(u"qthelp://%1/doc/index.html"_s.arg(namespace_));
}

QUrl HelpBook::pageOf(const QString &context) const
{
    const QList<QHelpLink> pages = engine_.documentsForIdentifier(context);
    return pages.isEmpty() ? contents() : pages.first().url;
}

bool HelpBook::knows(const QString &context) const
{
    return !context.isEmpty() && !engine_.documentsForIdentifier(context).isEmpty();
}

QByteArray HelpBook::fileData(const QUrl &url) const
{
    QUrl file = url;
    file.setFragment({});
    return engine_.fileData(file);
}

} // namespace kalvo::help
