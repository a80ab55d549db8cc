#pragma once
// A guide compiled by Qt's help generator: a collection file (".qhc") naming
// one compressed help file (".qch") beside it. A help context is a keyword
// id of the guide (a window's class name, a dialog's caption, or a number
// such as "120"); a context the guide does not know leads to the contents,
// "index.html". The guide's index lists its keywords by name, the words
// users look up ("月结存", "备份").
//
// The full-text search keeps its index in a collection of its own in a
// folder the user may write (the installed guide may lie in one the user
// cannot), made when it is first asked for; it names the installed help
// file, so its results are pages of this guide.

#include <QHelpEngine>
#include <QUrl>
#include <memory>

namespace kalvo::help {

// The folder of the search indexes of the user's guides ("~/.cache/kalvo/help").
QString UserSearchFolder();

class HelpBook
{
public:
    // Opens `collectionFile` read-only; a search keeps its index under `searchFolder`.
    HelpBook(const QString &collectionFile, const QString &searchFolder);
    ~HelpBook();

    // Whether the collection names a help file that could be read.
    bool isOpen() const { return !namespace_.isEmpty(); }
    QUrl contents() const;
    // The page of the first of `contexts` that has one, or the contents.
    QUrl pageOf(const QStringList &contexts) const;
    QUrl pageOf(const QString &context) const { return pageOf(QStringList{context}); }
    // Whether `context` has a page of its own.
    bool knows(const QString &context) const;
    // The page of a word of the index; empty for a word it does not hold.
    QUrl pageOfWord(const QString &word) const;
    // The bytes of a page or picture of the guide; empty when it has none.
    QByteArray fileData(const QUrl &url) const;
    QHelpEngine &engine() { return engine_; }
    // The collection the full-text search indexes; nullptr when its folder
    // cannot be written.
    QHelpEngineCore *searchCollection();
    const QString &searchFolder() const { return searchFolder_; }

private:
    QHelpEngine engine_;
    QString namespace_;
    QString searchFolder_;
    std::unique_ptr<QHelpEngineCore> search_;
};

} // namespace kalvo::help
