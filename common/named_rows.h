#pragma once
// A table of rows that each carry a `name`, found by it: the kinds tables'
// rows in their order and the row of a name, or none.

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace kalvo {

template <class Row>
class NamedRows
{
public:
    explicit NamedRows(QList<Row> rows) : rows_(std::move(rows))
    {
        for (qsizetype i = 0; i < rows_.size(); ++i)
            index_.insert(rows_[i].name, i);
    }

    const QList<Row> &rows() const { return rows_; }

    // The row of that name; null for a name no row has.
    const Row *find(const QString &name) const
    {
        const auto it = index_.constFind(name);
        return it == index_.cend() ? nullptr : &rows_[*it];
    }

private:
    QList<Row> rows_;
    QHash<QString, qsizetype> index_;
};

} // namespace kalvo
