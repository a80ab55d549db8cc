#pragma once
// A guide compiled by Qt's help generator: a collection file (".qhc") naming
// one compressed help file (".qch") beside it. A help context is a keyword
// id of the guide (a window's class name, or a number such as "120"); a
// context the guide does not know leads to the contents, "index.html".

#include <QHelpEngine>
#include <QUrl>

namespace kalvo::help {

class HelpBook
{
public:
    // Opens `collectionFile` read-only: an installed guide may lie in a
    // folder the user cannot write.
    explicit HelpBook(const QString &collectionFile);

    // Whether the collection names a help file that could be read.
    bool isOpen() const { return !namespace_.isEmpty(); }
    QUrl contents() const;
    // The page of `context`, or the contents for a context without one.
    QUrl pageOf(const QString &context) const;
    // Whether `context` has a page of its own.
    bool knows(const QString &context) const;
    // The bytes of a page or picture of the guide; empty when it has none.
    QByteArray fileData(const QUrl &url) const;
    QHelpEngine &engine() { return engine_; }

private:
    QHelpEngine engine_;
    QString namespace_;
};

} // namespace kalvo::help
