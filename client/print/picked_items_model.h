#pragma once
// The items of one group picked for printing, as the print dialog's grids
// show them: print order and caption read-only, width, left, top and height
// in millimetres editable.

#include "client/print/print_settings.h"

#include <QAbstractTableModel>

namespace kalvo::client {

class PickedItemsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    const QList<PickedItem> &items() const { return items_; }
    void setItems(const QList<PickedItem> &items);
    void pick(const PrintRow &row);
    void unpick(const QString &idstring);
    // Drops the item with this caption; the others keep their order numbers.
    void removeCaption(const QString &cfname);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // The grid's column widths in pixels.
    static QList<int> columnWidths();

private:
    QList<PickedItem> items_;
};

} // namespace kalvo::client
