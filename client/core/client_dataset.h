#pragma once
// A client dataset on one of the server's providers: its command text is
// opened into rows; edits and appended rows are kept until they are applied
// to one table in one request (the server applies them in one transaction,
// and appended rows without an id take theirs from the server's counter).

#include "client/core/remote_data.h"

#include <QMap>
#include <utility>

namespace kalvo::client {

class ClientDataSet
{
public:
    ClientDataSet(RemoteData &data, int provider) : data_(data), provider_(provider) {}

    void open(const QString &commandText);
    // Gives back the room the rows grew beyond their size as they came, for
    // rows kept while much is computed from them.
    void squeeze() { rows_.squeeze(); }
    // The text of the last open.
    const QString &commandText() const { return commandText_; }
    const db::RowSet &rows() const { return rows_; }
    // Holds `rows` in place of those opened: the same rows in another order
    // (a local copy sorted them), so that the result is held once.
    void reorder(db::RowSet rows) { rows_ = std::move(rows); }
    // The rows opened, the set left without rows: for rows passed on whole,
    // so that they are held once.
    db::RowSet take() { return std::exchange(rows_, db::RowSet()); }
    // The first row whose `column` equals `value` without regard to case, or -1.
    qsizetype locate(QStringView column, const QString &value) const;

    // Sets a column of an open row; applied against the row's key.
    void edit(qsizetype row, const QString &column, const QVariant &value);
    void append(const QList<QPair<QString, QVariant>> &values);
    bool hasChanges() const { return !edits_.isEmpty() || !appended_.isEmpty(); }
    // Applies the changes to `table`, whose rows are found by `keyColumn`.
    remote::ApplyResult applyUpdates(const QString &table, const QString &keyColumn = QStringLiteral("id"));

private:
    RemoteData &data_;
    int provider_;
    QString commandText_;
    db::RowSet rows_;
    QMap<qsizetype, QList<QPair<QString, QVariant>>> edits_;
    QList<QList<QPair<QString, QVariant>>> appended_;
};

} // namespace kalvo::client
