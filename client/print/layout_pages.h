#pragma once
// The four pages of the layout table editor, as data: the table each edits,
// its name and set-name columns, its boxes, messages and grid columns with
// their pick lists.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::client {

struct LayoutGridColumn {
    QString column;
    QString caption;
    QStringList pickList;
};

struct LayoutPage {
    QString title;      // of the tab
    QString table;      // `databaseset`, `writeset`, `readset` or `printset`
    QString nameColumn; // `etname`, `wname`, `rname` or `pname`
    QString nameLabel;
    bool hasSetName = true;    // all but the catalogue page
    QStringList fixedSetNames; // the print page offers these only
    QString chooseName;        // "请选择或输入…" when the name box is empty at "打开"
    QString enterName;         // "请输入…" when it is empty at "清空", "复制", "粘贴"
    QString clearQuestion;
    bool addNeedsRows = false;
    bool insertNeedsRows = false;
    QList<LayoutGridColumn> columns;
};

// In tab order: "数据库设置", "录入设置", "查询设置", "打印设置".
const QList<LayoutPage> &LayoutPages();
inline const QString kSetNameColumn = QStringLiteral("setname");

} // namespace kalvo::client
