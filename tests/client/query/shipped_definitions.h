#pragma once
// The shipped query definitions (the `readset` rows the programs carry), by
// `rname`, and the names of the shipped print layouts, for the tests that
// check the kinds tables against them.

#include "client/core/readtemp.h"
#include "platform/db/shipped_rows.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace shipped_definitions {

struct ShippedRow {
    QString setname;
    QString etname;
    QString efname;
    QString cfname;
    QString wobject;
};

inline const QHash<QString, QList<ShippedRow>> &ShippedDefinitions()
{
    static const QHash<QString, QList<ShippedRow>> definitions = [] {
        QHash<QString, QList<ShippedRow>> byName;
        for (const kalvo::db::ShippedTable &shipped : kalvo::db::ShippedRows()) {
            if (shipped.table != u"readset")
                continue;
            const auto at = [&](QStringView column) { return shipped.rows.columns.indexOf(column); };
            for (const QStringList &row : shipped.rows.rows)
                byName[row[at(u"rname")]].append({row[at(u"setname")], row[at(u"etname")], row[at(u"efname")],
                                                  row[at(u"cfname")], row[at(u"wobject")]});
        }
        return byName;
    }();
    return definitions;
}

inline bool Shipped(const QString &rname)
{
    return ShippedDefinitions().contains(rname);
}

// The rows of `rname` in the set `setname` ("查询结果", "查询条件" …).
inline QList<ShippedRow> ShippedRowsOf(const QString &rname, QStringView setname)
{
    QList<ShippedRow> rows;
    for (const ShippedRow &row : ShippedDefinitions().value(rname))
        if (row.setname == setname)
            rows.append(row);
    return rows;
}

// Whether the first table `rname` names is "readtemp".
inline bool ReadsReadTemp(const QString &rname)
{
    const QList<ShippedRow> tables = ShippedRowsOf(rname, u"查询表名");
    return !tables.isEmpty() &&
           tables.first().etname.trimmed().compare(kalvo::client::kReadTemp, Qt::CaseInsensitive) == 0;
}

inline const QSet<QString> &ShippedPrintLayouts()
{
    static const QSet<QString> names = [] {
        QSet<QString> pnames;
        for (const kalvo::db::ShippedTable &shipped : kalvo::db::ShippedRows()) {
            if (shipped.table != u"printset")
                continue;
            const qsizetype pname = shipped.rows.columns.indexOf(u"pname");
            for (const QStringList &row : shipped.rows.rows)
                pnames << row[pname];
        }
        return pnames;
    }();
    return names;
}

} // namespace shipped_definitions
