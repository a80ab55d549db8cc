/*
 * Reads a guide through a read-only engine and answers with page addresses and bytes. The
 * constructor takes the first registered namespace as the guide's; it stays empty when setup fails
 * or nothing is registered, and isOpen goes by it. Searching gets a second, writable engine, made
 * on request in a folder tied to the help file's path.
 */
#include "platform/help/help_book.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHelpLink>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kalvo::help {
namespace {

// The folder of the search index of `helpFile`: one per installed help file,
// so that two installations of the programs never index over each other.
QString SearchFolderOf(const QString &searchFolder, const QString &helpFile)
{
    // The absolute path gives the same folder whatever the working directory; 12 hex digits of its
    // hash make a short folder name.
    const QByteArray path = QFileInfo(helpFile).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(12);
    return QDir(searchFolder).filePath(QString::fromLatin1(hash));
}

} // namespace

QString UserSearchFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/kalvo/help"_s;
}

HelpBook::HelpBook(const QString &collectionFile, const QString &searchFolder)
    : engine_(collectionFile), searchFolder_(searchFolder)
{
    engine_.setReadOnly(true);
    if (engine_.setupData() && !engine_.registeredDocumentations().isEmpty())
        namespace_ = engine_.registeredDocumentations().first();
}

HelpBook::~HelpBook() = default;

QUrl HelpBook::contents() const
{
    // Composed without a lookup, so the guide must be built with the virtual folder "doc" and a
    // page index.html.
    return QUrl(u"qthelp://%1/doc/index.html"_s.arg(namespace_));
}

QUrl HelpBook::pageOf(const QStringList &contexts) const
{
    for (const QString &context : contexts) {
        if (knows(context))
            return engine_.documentsForIdentifier(context).first().url;
    }
    return contents();
}

bool HelpBook::knows(const QString &context) const
{
    return !context.isEmpty() && !engine_.documentsForIdentifier(context).isEmpty();
}

QUrl HelpBook::pageOfWord(const QString &word) const
{
    const QList<QHelpLink> pages = engine_.documentsForKeyword(word);
    return pages.isEmpty() ? QUrl() : pages.first().url;
}

QByteArray HelpBook::fileData(const QUrl &url) const
{
    QUrl file = url;
    // A fragment names a place within a page, not a file: "a.html#part" is fetched as "a.html".
    file.setFragment({});
    return engine_.fileData(file);
}

QHelpEngineCore *HelpBook::searchCollection()
{
    // A failure below leaves search_ empty, so the next call tries again.
    if (search_ || !isOpen())
        return search_.get();
    const QString helpFile = engine_.documentationFileName(namespace_);
    const QString folder = SearchFolderOf(searchFolder_, helpFile);
    if (!QDir().mkpath(folder))
        return nullptr;
    auto collection =
        std::make_unique<QHelpEngineCore>(QDir(folder).filePath(QFileInfo(engine_.collectionFile()).fileName()));
    collection->setReadOnly(false);
    if (!collection->setupData())
        return nullptr;
    // The registration lasts in the collection file, so a later run finds the namespace there and
    // skips registering it.
    if (!collection->registeredDocumentations().contains(namespace_) && !collection->registerDocumentation(helpFile))
        return nullptr;
    search_ = std::move(collection);
    return search_.get();
}

} // namespace kalvo::help
