/*
 * Keeps opened rows and the changes staged against them apart: edit and append leave `rows_` as it
 * was, and applyUpdates turns both kinds of change into one request.
 */
#include "client/core/client_dataset.h"

namespace kalvo::client {

void ClientDataSet::open(const QString &commandText)
{
    // Comes first, so that if opening throws, the old rows, command text and staged changes
    // remain.
    rows_ = data_.open(provider_, commandText);
    commandText_ = commandText;
    edits_.clear();
    appended_.clear();
}

qsizetype ClientDataSet::locate(QStringView column, const QString &value) const
{
    for (const db::Row &row : rows_)
        if (row.text(column).compare(value, Qt::CaseInsensitive) == 0)
            return row.index();
    return -1;
}

void ClientDataSet::edit(qsizetype row, const QString &column, const QVariant &value)
{
    edits_[row].append({column, value});
}

void ClientDataSet::append(const QList<QPair<QString, QVariant>> &values)
{
    appended_.append(values);
}

remote::ApplyResult ClientDataSet::applyUpdates(const QString &table, const QString &keyColumn)
{
    remote::ApplyRequest request{table, keyColumn, {}};
    // Edits are held by row index, so `rows_` must still have the order it had when they were
    // staged.
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        request.changes.append({remote::ApplyChange::Update, rows_[it.key()].value(keyColumn), it.value()});
    for (const auto &values : appended_)
        request.changes.append({remote::ApplyChange::Insert, {}, values});
    const remote::ApplyResult result = data_.apply(provider_, request);
    // Reached only when apply returns; if it throws, the changes stay staged.
    edits_.clear();
    appended_.clear();
    return result;
}

} // namespace kalvo::client
