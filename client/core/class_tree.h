#pragma once
// Category trees. A tree is stored as one text (`ClassTreeText`) in the
// `t_blob` row named after it: one line a node in pre-order, a tab per level
// below the top, the node's name, CR LF. A record carries its category as a
// `ClassPath`: "/" and the names from the top node down, joined by "/".

#include "client/core/remote_data.h"

#include <QList>
#include <QString>

namespace kalvo::client {

struct ClassNode {
    int depth = 0; // 0 for a top node
    QString name;
    bool operator==(const ClassNode &) const = default;
};

struct ClassTree {
    QList<ClassNode> nodes; // in pre-order
    int badLine = 0;        // the line, from 1, that was too deep to read; 0 when all was read
};

// Reads a tree text. Lines end in CR LF, CR or LF; leading tabs or blanks
// are the level, the rest is the name as it stands. The first line is a top
// node; a line two or more levels deeper than the one before stops the
// reading there, keeping the nodes before it.
ClassTree ReadClassTree(QStringView text);
// The text of `nodes`: tabs, the name and CR LF for each, nothing else.
QString WriteClassTree(const QList<ClassNode> &nodes);
// The path of node `index` of `nodes`.
QString ClassPath(const QList<ClassNode> &nodes, qsizetype index);
// The indexes of the children of node `parent` in stored order; of the top
// nodes for -1.
QList<qsizetype> ChildClasses(const QList<ClassNode> &nodes, qsizetype parent);
// The parent of node `index`, or -1 for a top node.
qsizetype ParentClass(const QList<ClassNode> &nodes, qsizetype index);

// The node a chooser of `kind` opens on: the top node the kind names
// ("供货商" for "供货商类别"), else the first node; -1 for no nodes.
qsizetype OpeningClassNode(const QList<ClassNode> &nodes, const QString &kind);

// The `t_blob` row of a chooser's kind ("零售客户类别" shows "客商类别");
// empty for a kind without a tree.
QString ClassTreeName(const QString &kind);
// The stored text of tree `treeName`, read through the look-up provider;
// empty when there is no such row.
QString ClassTreeText(RemoteData &server, const QString &treeName);
// The stored tree `treeName` as read; an empty tree for an empty name.
ClassTree StoredClassTree(RemoteData &server, const QString &treeName);
// Replaces the text of the `t_blob` row of tree `treeName` with `nodes`,
// applied through the updating provider; the row must exist.
void StoreClassTree(RemoteData &server, const QString &treeName, const QList<ClassNode> &nodes);

} // namespace kalvo::client
