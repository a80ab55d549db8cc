#pragma once
// The rows of one print layout in `printset` of "health": settings rows
// ("大标题", "打印纸", switches, spacings, fonts) found by `setname`, and item
// rows of the groups "上部", "表格", "下部", "表尾" (and the label items of
// "标签内容设置") found by group and caption without regard to letter case.
// Every value reaches the statements bound, so quotes in a caption are data.

#include <QList>
#include <QString>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

inline const QString kGroupTop = QStringLiteral("上部");
inline const QString kGroupTable = QStringLiteral("表格");
inline const QString kGroupBottom = QStringLiteral("下部");
inline const QString kGroupFooter = QStringLiteral("表尾");

// One `printset` row. Empty text columns read as "", empty numbers as 0.
struct PrintRow {
    qint64 id = 0;
    QString pname;
    QString setname;
    QString cfname;
    QString efname;
    QString content;
    QString ptype;
    QString ifp;
    int ord = 0;
    double width = 0;
    double lft = 0;
    double tp = 0;
    double height = 0;
    QString idstring;
    QString fontname;
    int fontsize = 0;
    QString fontstyle;
    QString pagesize;
    QString way;

    bool printed() const { return ifp == QStringLiteral("true"); }
};

bool SameText(const QString &a, const QString &b); // without regard to letter case

// The rows of `rows` in group `group` (by `setname`, ignoring case).
QList<PrintRow> GroupRows(const QList<PrintRow> &rows, const QString &group);
// The first row of `rows` with this `setname` and caption, ignoring case.
const PrintRow *FindItem(const QList<PrintRow> &rows, const QString &group, const QString &caption);
// The first row of `rows` with this `setname`, ignoring case.
const PrintRow *FindSetting(const QList<PrintRow> &rows, const QString &setname);

class PrintLayoutStore
{
public:
    PrintLayoutStore(db::Connection &health, QString layoutName);

    const QString &name() const { return name_; }
    db::Connection &connection() { return health_; }

    // The layout's rows, ordered by `setname` and `ord`.
    QList<PrintRow> rows() const;
    std::optional<PrintRow> item(const QString &group, const QString &caption) const;
    std::optional<PrintRow> setting(const QString &setname) const;

    // Appends `row` under this layout's name; answers its id.
    qint64 append(PrintRow row);
    // Writes every column of `row` (found by id).
    void update(const PrintRow &row);
    void remove(qint64 id);
    // Deletes the layout's rows with this `setname` (ignoring case).
    void removeSetting(const QString &setname);
    // Empties the `efname` of every row of `group`, in one statement.
    void clearFields(const QString &group);

private:
    db::Connection &health_;
    QString name_;
};

} // namespace kalvo::client
