// Both guides as built: every page of the contents exists, and every link
// and picture of every page resolves within the guide, down to the anchor
// a link names; a context finds its page, an unknown one the contents.

#include "platform/help/help_book.h"

#include <QEventLoop>
#include <QHelpContentModel>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace guide_pages_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

QString GuideFile(const char *guide)
{
    return u"%1/kalvo-%2.qhc"_s.arg(QStringLiteral(KALVO_GUIDE_DIR), QString::fromLatin1(guide));
}

// What is wrong with `target` as a link of the guide: its file is missing or
// it names an anchor the page lacks; empty when it resolves.
QString LinkFault(const help::HelpBook &book, const QUrl &target)
{
    const QByteArray page = book.fileData(target);
    if (page.isEmpty())
        return u"missing: "_s + target.toString();
    const QString anchor = target.fragment();
    if (!anchor.isEmpty() && !page.contains(u"id=\"%1\""_s.arg(anchor).toUtf8()))
        return u"no anchor: "_s + target.toString();
    return {};
}

QList<QUrl> ContentsLinks(help::HelpBook &book)
{
    QHelpContentModel *model = book.engine().contentModel();
    QEventLoop wait;
    QObject::connect(model, &QHelpContentModel::contentsCreated, &wait, &QEventLoop::quit);
    model->createContents(book.engine().currentFilter());
    if (model->isCreatingContents())
        wait.exec();
    QList<QUrl> links;
    QList<QModelIndex> open{QModelIndex()};
    while (!open.isEmpty()) {
        const QModelIndex parent = open.takeLast();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            links << model->contentItemAt(index)->url();
            open << index;
        }
    }
    return links;
}

class GuidePagesTest : public ::testing::TestWithParam<const char *>
{};

TEST_P(GuidePagesTest, EveryPageOfTheContentsExists)
{
    help::HelpBook book(GuideFile(GetParam()));
    ASSERT_TRUE(book.isOpen());
    const QList<QUrl> links = ContentsLinks(book);
    EXPECT_GT(links.size(), 5);
    QStringList faults;
    for (const QUrl &link : links) {
        if (const QString fault = LinkFault(book, link); !fault.isEmpty())
            faults << fault;
    }
    EXPECT_EQ(faults, QStringList());
}

TEST_P(GuidePagesTest, EveryLinkAndPictureOfEveryPageResolves)
{
    help::HelpBook book(GuideFile(GetParam()));
    ASSERT_TRUE(book.isOpen());
    const QString space = book.engine().registeredDocumentations().first();
    const QList<QUrl> pages = book.engine().files(space, QString(), u"html"_s);
    EXPECT_GT(pages.size(), 5);
    static const QRegularExpression kReference(uR"re((?:href|src)="([^"]+)")re"_s);
    QStringList faults;
    for (const QUrl &page : pages) {
        const QString text = QString::fromUtf8(book.fileData(page));
        for (const QRegularExpressionMatch &match : kReference.globalMatch(text)) {
            const QUrl reference(match.captured(1));
            if (reference.scheme() == u"http" || reference.scheme() == u"https" || reference.scheme() == u"mailto")
                continue;
            if (const QString fault = LinkFault(book, page.resolved(reference)); !fault.isEmpty())
                faults << page.fileName() + u": "_s + fault;
        }
    }
    EXPECT_EQ(faults, QStringList());
}

TEST_P(GuidePagesTest, AnUnknownOrEmptyContextLeadsToTheContents)
{
    help::HelpBook book(GuideFile(GetParam()));
    ASSERT_TRUE(book.isOpen());
    for (const QString &context : {u"no such window"_s, QString()}) {
        EXPECT_FALSE(book.knows(context));
        EXPECT_EQ(book.pageOf(context), book.contents());
    }
    EXPECT_FALSE(book.fileData(book.contents()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Guides, GuidePagesTest, ::testing::Values("client", "server"));

TEST(HelpBookTest, ANumberedContextFindsItsPageAndAnchor)
{
    help::HelpBook book(GuideFile("client"));
    ASSERT_TRUE(book.knows(u"130"_s));
    EXPECT_EQ(book.pageOf(u"130"_s).fileName(), u"queries.html"_s);
    EXPECT_EQ(book.pageOf(u"130"_s).fragment(), u"custom"_s);
}

TEST(HelpBookTest, AMissingCollectionIsNotOpen)
{
    const help::HelpBook book(u"/nonexistent/kalvo-client.qhc"_s);
    EXPECT_FALSE(book.isOpen());
}

} // namespace guide_pages_test
