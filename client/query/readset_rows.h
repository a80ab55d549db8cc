#pragma once
// The rows of a query definition in `readset` of "health": the result
// columns ("查询结果"), the tables ("查询表名"), the conditions ("查询条件"),
// the grouping ("分组") and the ordering ("排序") of one `rname`.

#include <QList>
#include <QString>

namespace kalvo::db {
class Connection;
class Row;
} // namespace kalvo::db

namespace kalvo::client {

inline const QString kResultRows = QStringLiteral("查询结果");
inline const QString kTableRows = QStringLiteral("查询表名");
inline const QString kConditionRows = QStringLiteral("查询条件");
inline const QString kGroupRows = QStringLiteral("分组");
inline const QString kSortRows = QStringLiteral("排序");

struct ReadsetRow {
    qint64 id = 0;
    QString rname;
    QString setname;
    QString etname;
    QString efname;
    QString cfname;
    int ord = 0;
    bool ifr = false;
    bool require = false;
    QString wobject;
    QString xzname;
    QString xzparam;
    QString ftype;
    QString def;
    QString content;
    QString qstring;
    int lft = 0;
    int tp = 0;
    int width = 0;

    static ReadsetRow FromRow(const db::Row &row);
    // A computed result column: shown, never selected.
    bool computed() const { return efname.contains(u"truth-"); }
    bool hidden() const { return cfname.isEmpty(); }
};

// The rows of `rname` and `setname` in `ord` order (ties by id).
QList<ReadsetRow> ReadReadsetRows(db::Connection &health, const QString &rname, const QString &setname);
// The same, only the rows whose `ifr` is "true".
QList<ReadsetRow> ShownReadsetRows(db::Connection &health, const QString &rname, const QString &setname);
// The rows of `rname` and `setname` in stored order (by id), as the common
// run applies its tables and conditions; with `shownOnly` those whose `ifr` is "true".
QList<ReadsetRow> StoredReadsetRows(db::Connection &health, const QString &rname, const QString &setname,
                                    bool shownOnly);
// The `qstring` of the first row of `rname` and `setname`, empty without one.
QString FirstQueryText(db::Connection &health, const QString &rname, const QString &setname);

// Writes `clause` into the first "排序" row of `rname`; without one a row is
// added, unless `existingRowOnly`.
void StoreSortClause(db::Connection &health, const QString &rname, const QString &clause, bool existingRowOnly = false);

// Stores the last value of a condition row (`content`, `etname`).
void StoreConditionValue(db::Connection &health, qint64 rowId, const QString &content, const QString &etname);

} // namespace kalvo::client
