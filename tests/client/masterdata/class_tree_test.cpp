// Category trees: reading the stored text into nodes with levels, writing it
// back, the category path of a node, the tree of each chooser kind and the
// node its chooser opens on.

#include "client/core/class_tree.h"

#include <gtest/gtest.h>

namespace class_tree_test {

using namespace kalvo;
using namespace Qt::StringLiterals;
using client::ClassNode;

// Checks how stored text becomes a flat list of nodes, each a level and a name, and how that list
// is written and searched. The nodes keep the order of the lines, so a node's parent, children and
// path follow from its position and level, and functions refer to nodes by index. As an argument
// -1 stands for the root above the top nodes, and as an answer it means that there is no such
// node.
TEST(ClassTree, ReadsNodesByLevelAndWritesTheSameText)
{
    const QString text = u"甲\r\n\t乙\r\n\t\t丙\r\n丁\r\n"_s;
    const client::ClassTree tree = client::ReadClassTree(text);
    EXPECT_EQ(tree.badLine, 0);
    EXPECT_EQ(tree.nodes, (QList<ClassNode>{{0, u"甲"_s}, {1, u"乙"_s}, {2, u"丙"_s}, {0, u"丁"_s}}));
    EXPECT_EQ(client::WriteClassTree(tree.nodes), text);
    EXPECT_EQ(client::ClassPath(tree.nodes, 2), u"/甲/乙/丙"_s);
    EXPECT_EQ(client::ClassPath(tree.nodes, 3), u"/丁"_s);
}

TEST(ClassTree, ChildrenOfANodeAndTheTopNodes)
{
    const QList<ClassNode> nodes = client::ReadClassTree(u"甲\n\t乙\n\t\t丙\n\t戊\n丁\n"_s).nodes;
    EXPECT_EQ(client::ChildClasses(nodes, -1), (QList<qsizetype>{0, 4}));
    EXPECT_EQ(client::ChildClasses(nodes, 0), (QList<qsizetype>{1, 3}));
    EXPECT_EQ(client::ChildClasses(nodes, 1), QList<qsizetype>{2});
    EXPECT_TRUE(client::ChildClasses(nodes, 2).isEmpty());
    EXPECT_TRUE(client::ChildClasses(nodes, 4).isEmpty());
    EXPECT_EQ(client::ParentClass(nodes, 0), -1);
    EXPECT_EQ(client::ParentClass(nodes, 2), 1);
    // 戊 at index 3 belongs to 甲 at 0 although 丙 stands right before it: its level of 1 makes it a
    // sibling of 乙.
    EXPECT_EQ(client::ParentClass(nodes, 3), 0);
    EXPECT_EQ(client::ParentClass(nodes, 4), -1);
}

TEST(ClassTree, ReadsEveryLineEndAndLevelForm)
{
    struct Case {
        const char *what;
        QString text;
        QList<ClassNode> nodes;
    };
    // Levels count from the first line. In "\t\ta\n\t\tb\n\t\t\tc\n" two tabs therefore mean level
    // 0 and three mean level 1.
    const QList<Case> cases = {
        {"lone CR and LF, no final break", u"a\rb\n\tc"_s, {{0, u"a"_s}, {0, u"b"_s}, {1, u"c"_s}}},
        {"blanks count as levels", u"a\n b\n\t c\n d"_s, {{0, u"a"_s}, {1, u"b"_s}, {2, u"c"_s}, {1, u"d"_s}}},
        {"a blank line is a nameless top node", u"a\r\n\r\nb\r\n"_s, {{0, u"a"_s}, {0, QString()}, {0, u"b"_s}}},
        {"the first line is a top node whatever its level",
         u"\t\ta\n\t\tb\n\t\t\tc\n"_s,
         {{0, u"a"_s}, {0, u"b"_s}, {1, u"c"_s}}},
        {"a shallower line is a sibling of the ancestor at its level",
         u"a\n\tb\n\t\tc\n\td\ne\n"_s,
         {{0, u"a"_s}, {1, u"b"_s}, {2, u"c"_s}, {1, u"d"_s}, {0, u"e"_s}}},
        {"the name is kept as it stands", u"a b \r\n\tc\t\r\n"_s, {{0, u"a b "_s}, {1, u"c\t"_s}}},
        {"an empty text is an empty tree", QString(), {}},
    };
    for (const Case &c : cases) {
        const client::ClassTree tree = client::ReadClassTree(c.text);
        EXPECT_EQ(tree.nodes, c.nodes) << c.what;
        EXPECT_EQ(tree.badLine, 0) << c.what;
    }
    // Writing always uses tabs and CR LF.
    EXPECT_EQ(client::WriteClassTree(client::ReadClassTree(u"a\n b\n  c"_s).nodes), u"a\r\n\tb\r\n\t\tc\r\n"_s);
    // An empty tree gives an empty text without a line end, since a lone line end would read back
    // as a nameless node.
    EXPECT_EQ(client::WriteClassTree({}), QString());
}

TEST(ClassTree, ALineTwoLevelsDeeperStopsTheReadingThere)
{
    const client::ClassTree tree = client::ReadClassTree(u"甲\r\n\t\t乙\r\n丙\r\n"_s);
    EXPECT_EQ(tree.badLine, 2);
    EXPECT_EQ(tree.nodes, (QList<ClassNode>{{0, u"甲"_s}}));

    const client::ClassTree later = client::ReadClassTree(u"a\n\tb\n\t\t\t\tc\n"_s);
    EXPECT_EQ(later.badLine, 3);
    EXPECT_EQ(later.nodes.size(), 2);
}

TEST(ClassTree, EachChooserKindShowsItsTree)
{
    // The three partner kinds share one tree, and 员工类别 uses a tree of another name. The tree names
    // 职员类别 and 客商类别 are not chooser kinds themselves, so they give an empty name.
    const QList<QPair<QString, QString>> kinds = {
        {u"零售客户类别"_s, u"客商类别"_s}, {u"批发客户类别"_s, u"客商类别"_s}, {u"供货商类别"_s, u"客商类别"_s},
        {u"商品类别"_s, u"商品类别"_s},     {u"科目类别"_s, u"科目类别"_s},     {u"员工类别"_s, u"职员类别"_s},
        {u"职员类别"_s, QString()},         {u"客商类别"_s, QString()},
    };
    for (const auto &[kind, tree] : kinds)
        EXPECT_EQ(client::ClassTreeName(kind), tree) << kind.toStdString();
}

TEST(ClassTree, AChooserOpensOnTheTopNodeItsKindNames)
{
    // 供货商 stands at index 1 below 零售客户 and again at index 3 as a top node, so a search by name
    // alone would stop at the wrong one.
    const QList<ClassNode> nodes = client::ReadClassTree(u"零售客户\n\t供货商\n批发客户\n供货商\n"_s).nodes;
    EXPECT_EQ(client::OpeningClassNode(nodes, u"供货商类别"_s), 3) << "a top node, not a node below one";
    EXPECT_EQ(client::OpeningClassNode(nodes, u"批发客户类别"_s), 2);
    EXPECT_EQ(client::OpeningClassNode(nodes, u"商品类别"_s), 0) << "no node of its name: the first";
    EXPECT_EQ(client::OpeningClassNode({}, u"供货商类别"_s), -1);
}

} // namespace class_tree_test
