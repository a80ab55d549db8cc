/*
 * Converts category trees between their stored text and a flat list of nodes in pre-order, and
 * answers questions about that list. No node holds a link to another: parents, children and paths
 * are found by comparing depths while walking the list, so the order of the nodes is part of the
 * data. An editor reads with StoredClassTree and hands the whole list to StoreClassTree, which
 * replaces the whole text.
 */
#include "client/core/class_tree.h"

#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"

#include <QHash>
#include <stdexcept>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The lines of `text`, cut at CR LF, a lone CR or a lone LF; no empty line
// after a final break.
QList<QStringView> Lines(QStringView text)
{
    // The views point into the caller's text, which must outlive them.
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Skips the LF of a CR LF, which would otherwise count as an empty line of its own.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

qsizetype LeadingLevel(QStringView line)
{
    qsizetype level = 0;
    while (level < line.size() && (line[level] == u'\t' || line[level] == u' '))
        ++level;
    return level;
}

} // namespace

ClassTree ReadClassTree(QStringView text)
{
    ClassTree tree;
    // The level written on each line of the current branch, top first.
    QList<qsizetype> branch;
    const QList<QStringView> lines = Lines(text);
    // Depth is the place in `branch`, not the level as written, so a text may start indented:
    // levels 2, 3, 1, 2 give depths 0, 1, 0, 1.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype level = LeadingLevel(lines[i]);
        if (branch.isEmpty()) {
            branch.append(level);
        } else if (level == branch.last() + 1) {
            branch.append(level);
        } else if (level > branch.last()) {
            // Levels 0, 2 stop here with badLine 2 and one node kept, as the second line has no
            // parent one level up.
            tree.badLine = int(i + 1);
            break;
        } else {
            while (branch.size() > 1 && branch.last() > level)
                branch.removeLast();
            // Changes the value only when a line is shallower than the first level of the branch;
            // that line then becomes the new top level.
            branch.last() = level;
        }
        tree.nodes.append({int(branch.size() - 1), lines[i].mid(level).toString()});
    }
    return tree;
}

// ReadClassTree gives the same nodes back if the list starts at depth 0, never deepens by more
// than one, and no name starts with a tab or blank or holds a line break.
QString WriteClassTree(const QList<ClassNode> &nodes)
{
    QString text;
    for (const ClassNode &node : nodes)
        text += QString(node.depth, u'\t') + node.name + u"\r\n"_s;
    return text;
}

QString ClassPath(const QList<ClassNode> &nodes, qsizetype index)
{
    QString path;
    // One more than the node's own depth, so that the walk takes the node itself first and then
    // the nearest node before it at each lower depth. For A, B, C, D at depths 0, 1, 2, 1, index 3
    // gives "/D", passes C and B, and ends with "/A/D".
    int depth = nodes[index].depth + 1;
    for (qsizetype i = index; i >= 0 && depth > 0; --i) {
        if (nodes[i].depth == depth - 1) {
            path.prepend(u'/' + nodes[i].name);
            depth = nodes[i].depth;
        }
    }
    return path;
}

QList<qsizetype> ChildClasses(const QList<ClassNode> &nodes, qsizetype parent)
{
    const int depth = parent < 0 ? 0 : nodes[parent].depth + 1;
    QList<qsizetype> children;
    // The first node shallower than the children ends the subtree; deeper descendants are passed
    // over.
    for (qsizetype i = parent + 1; i < nodes.size() && nodes[i].depth >= depth; ++i)
        if (nodes[i].depth == depth)
            children << i;
    return children;
}

qsizetype ParentClass(const QList<ClassNode> &nodes, qsizetype index)
{
    qsizetype parent = index - 1;
    // Passes earlier siblings and their descendants; the first shallower node is the parent.
    while (parent >= 0 && nodes[parent].depth >= nodes[index].depth)
        --parent;
    return parent;
}

qsizetype OpeningClassNode(const QList<ClassNode> &nodes, const QString &kind)
{
    const QString named = kind.endsWith(u"类别") ? kind.chopped(2) : QString();
    for (const qsizetype top : ChildClasses(nodes, -1))
        if (nodes[top].name == named)
            return top;
    return nodes.isEmpty() ? -1 : 0;
}

QString ClassTreeName(const QString &kind)
{
    static const QHash<QString, QString> trees{
        {u"零售客户类别"_s, u"客商类别"_s}, {u"批发客户类别"_s, u"客商类别"_s}, {u"供货商类别"_s, u"客商类别"_s},
        {u"商品类别"_s, u"商品类别"_s},     {u"科目类别"_s, u"科目类别"_s},     {u"员工类别"_s, u"职员类别"_s},
    };
    return trees.value(kind);
}

QString ClassTreeText(RemoteData &server, const QString &treeName)
{
    const db::RowSet rows =
        server.open(DataSetProvider2, u"select f_value from t_blob where f_name="_s + SqlText(treeName));
    return rows.isEmpty() ? QString() : rows.first().text(u"f_value");
}

ClassTree StoredClassTree(RemoteData &server, const QString &treeName)
{
    return treeName.isEmpty() ? ClassTree() : ReadClassTree(ClassTreeText(server, treeName));
}

void StoreClassTree(RemoteData &server, const QString &treeName, const QList<ClassNode> &nodes)
{
    ClientDataSet row(server, DataSetProvider3);
    row.open(u"select * from t_blob where f_name="_s + SqlText(treeName));
    // Checked before editing, as edit would stage a change for a row 0 that does not exist.
    if (row.rows().isEmpty())
        throw std::runtime_error(u"帐套中没有类别树“%1”"_s.arg(treeName).toStdString());
    row.edit(0, u"f_value"_s, WriteClassTree(nodes));
    // Rows of this table are found by f_name here, not by applyUpdates' default "id".
    row.applyUpdates(u"t_blob"_s, u"f_name"_s);
}

} // namespace kalvo::client
