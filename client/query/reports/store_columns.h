#pragma once
// The store columns of the distribution reports: one per store of the store
// list, in its order, named "t" and the store's name. Stores whose names are
// equal ignoring case share the first one's column; a store without a name
// has none.

#include <QHash>
#include <QString>
#include <QStringList>

namespace kalvo::client {

class StoreColumns
{
public:
    explicit StoreColumns(const QStringList &storeNames);

    // The column names in order.
    const QStringList &names() const { return names_; }
    qsizetype size() const { return names_.size(); }
    // The column of store `storeName`, -1 for none.
    qsizetype indexOf(const QString &storeName) const;
    // The column a result row's `efname` (a letter and a store's name) reads; empty for none.
    QString columnOf(const QString &efname) const;

private:
    QStringList names_;
    QHash<QString, qsizetype> byFoldedName_;
};

} // namespace kalvo::client
