// Both guides as built: every page of the contents exists, and every link
// and picture of every page resolves within the guide, down to the anchor
// a link names; a context finds its page, an unknown one the contents; every
// word of the index leads to one page, and the client's index holds the
// words users look up.

#include "platform/help/help_book.h"
#include "tests/support/patience.h"

#include <QEventLoop>
#include <QHelpContentModel>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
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

// The links of the guide's contents. The model takes the tree its thread
// built from a queued signal, which may come after the thread ended: so it
// is waited for whether or not the thread still runs.
QList<QUrl> ContentsLinks(help::HelpBook &book)
{
    QHelpContentModel *model = book.engine().contentModel();
    QEventLoop wait;
    QObject::connect(model, &QHelpContentModel::contentsCreated, &wait, &QEventLoop::quit);
    QTimer::singleShot(test::kPatienceMs, &wait, &QEventLoop::quit);
    model->createContents(book.engine().currentFilter());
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

// The words of the guide's index, as the index model lists them. The model
// takes the words its thread collected from a queued signal, which may come
// after the thread ended: so it is waited for whether or not the thread runs.
QStringList IndexWords(help::HelpBook &book)
{
    QHelpIndexModel *model = book.engine().indexModel();
    QEventLoop wait;
    QObject::connect(model, &QHelpIndexModel::indexCreated, &wait, &QEventLoop::quit);
    model->createIndex(book.engine().currentFilter());
    wait.exec();
    return model->stringList();
}

class GuidePagesTest : public ::testing::TestWithParam<const char *>
{
protected:
    QTemporaryDir searchFolder_;
};

TEST_P(GuidePagesTest, EveryPageOfTheContentsExists)
{
    help::HelpBook book(GuideFile(GetParam()), searchFolder_.path());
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
    help::HelpBook book(GuideFile(GetParam()), searchFolder_.path());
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
    help::HelpBook book(GuideFile(GetParam()), searchFolder_.path());
    ASSERT_TRUE(book.isOpen());
    for (const QString &context : {u"no such window"_s, QString()}) {
        EXPECT_FALSE(book.knows(context));
        EXPECT_EQ(book.pageOf(context), book.contents());
    }
    EXPECT_FALSE(book.fileData(book.contents()).isEmpty());
}

// A word that two entries of the index name leads to one page, whichever is shown.
TEST_P(GuidePagesTest, EveryWordOfTheIndexLeadsToOnePage)
{
    help::HelpBook book(GuideFile(GetParam()), searchFolder_.path());
    ASSERT_TRUE(book.isOpen());
    const QStringList words = IndexWords(book);
    EXPECT_GT(words.size(), 2);
    QStringList faults;
    for (const QString &word : words) {
        QSet<QUrl> pages;
        for (const QHelpLink &link : book.engine().documentsForKeyword(word))
            pages << link.url;
        if (pages.size() != 1)
            faults << word;
        else if (const QString fault = LinkFault(book, *pages.begin()); !fault.isEmpty())
            faults << word + u": "_s + fault;
    }
    EXPECT_EQ(faults, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Guides, GuidePagesTest, ::testing::Values("client", "server"));

TEST(HelpBookTest, TheClientsIndexHoldsTheWordsUsersLookUp)
{
    const QTemporaryDir searchFolder;
    help::HelpBook book(GuideFile("client"), searchFolder.path());
    const QStringList words = IndexWords(book);
    const struct {
        QString word, page;
    } cases[] = {
        {u"月结存"_s, u"opening-and-month-end.html#month-end"_s},
        {u"年结存"_s, u"opening-and-month-end.html#year-end"_s},
        {u"期初建帐"_s, u"opening-and-month-end.html#opening"_s},
        {u"开帐日期"_s, u"first-start.html#first-audit"_s},
        {u"红字反冲"_s, u"documents.html#reversal"_s},
        {u"审核"_s, u"documents.html#audit"_s},
        {u"调拨"_s, u"documents.html#families"_s},
        {u"盘点"_s, u"queries.html#stocktake"_s},
        {u"自动盘盈盘亏"_s, u"queries.html#stocktake"_s},
        {u"物价管理"_s, u"tools.html#prices"_s},
        {u"最近进价"_s, u"tools.html#prices"_s},
        {u"工资"_s, u"tools.html#payroll"_s},
        {u"职员签到"_s, u"tools.html#sign-in"_s},
        {u"备份"_s, u"backup.html#backup"_s},
        {u"恢复"_s, u"backup.html#restore"_s},
        {u"用户管理"_s, u"master-data.html#users"_s},
        {u"打印预览"_s, u"printing.html#preview"_s},
        {u"格式设置"_s, u"printing.html#layouts"_s},
        {u"当前日期"_s, u"first-start.html#work-date"_s},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(words.contains(c.word)) << c.word.toStdString();
        const QUrl page = book.pageOfWord(c.word);
        EXPECT_EQ(page.fileName() + u'#' + page.fragment(), c.page) << c.word.toStdString();
    }
    EXPECT_TRUE(book.pageOfWord(u"没有这个词"_s).isEmpty());
}

TEST(HelpBookTest, ANumberedContextFindsItsPageAndAnchor)
{
    const QTemporaryDir searchFolder;
    help::HelpBook book(GuideFile("client"), searchFolder.path());
    ASSERT_TRUE(book.knows(u"130"_s));
    EXPECT_EQ(book.pageOf(u"130"_s).fileName(), u"queries.html"_s);
    EXPECT_EQ(book.pageOf(u"130"_s).fragment(), u"custom"_s);
}

// The first context the guide knows, in the order given; the contents when it knows none.
TEST(HelpBookTest, ThePageOfContextsIsTheFirstKnown)
{
    const QTemporaryDir searchFolder;
    help::HelpBook book(GuideFile("client"), searchFolder.path());
    EXPECT_EQ(book.pageOf(QStringList{u"TFdialog"_s, u"提示"_s, u"TFyjc"_s, u"TFquery"_s}).fragment(), u"month-end"_s);
    EXPECT_EQ(book.pageOf(QStringList{u"TFdialog"_s, u"提示"_s}), book.contents());
    EXPECT_EQ(book.pageOf(QStringList()), book.contents());
}

TEST(HelpBookTest, AMissingCollectionIsNotOpen)
{
    const help::HelpBook book(u"/nonexistent/kalvo-client.qhc"_s, QString());
    EXPECT_FALSE(book.isOpen());
}

} // namespace guide_pages_test
