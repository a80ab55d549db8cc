#pragma once
// The live rows of one name (and set name) of a layout table, as the editor's
// grid shows them: each edited cell is written to its row at once, a new row
// gets its name and set name at once, a deleted row is gone at once. A text
// that a number column cannot take leaves the cell as it was.

#include "client/print/layout_table_edits.h"

#include <QAbstractTableModel>
#include <optional>

namespace kalvo::client {

class LayoutRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    LayoutRowsModel(db::Connection &health, const LayoutPage &page, QObject *parent = nullptr);

    bool isOpen() const { return key_.has_value(); }
    // Reads the rows of `name` and `setname`.
    void open(const QString &name, const QString &setname);
    void close();
    // Adds a row with the open name and set name before `row` (at the end for rowCount()).
    void insertAt(int row);
    void removeAt(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QString selectList() const;

    db::Connection &health_;
    const LayoutPage &page_;
    std::optional<LayoutKey> key_;
    QList<qint64> ids_;
    QList<QVariantList> rows_; // the page's columns, in order
};

} // namespace kalvo::client
