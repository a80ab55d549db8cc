#pragma once
// The chosen items of the column chooser (its working copy of the selected
// rows), as the grid shows and edits them: order 1, 2, 3 … without gaps, an
// item appended after the last, the order closing up when one is removed.
// Entry layouts add the columns "高度" and "光标起始".

#include "client/print/column_choice.h"

#include <QAbstractTableModel>

namespace kalvo::client {

class ChosenItemsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ChosenItemsModel(ChoiceKind kind, QObject *parent = nullptr);

    // The grid's columns in order: field name and title.
    struct GridColumn {
        QString field;
        QString title;
        int width;
    };
    const QList<GridColumn> &gridColumns() const { return columns_; }
    int columnOf(const QString &field) const;

    const QList<ChosenItem> &items() const { return items_; }
    bool has(qint64 rowId) const;
    // Appends `row` with the order one above the last item's.
    void append(const PartRow &row);
    // Removes the item of this layout row and closes up the order behind it.
    void remove(qint64 rowId);
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QList<GridColumn> columns_;
    QList<ChosenItem> items_;
};

} // namespace kalvo::client
