#pragma once
// An exchange window's settings: the `systemset` rows under its mkey, and the
// table counters under mkey "标识" (the last id given in each table), read and
// staged through one client dataset on DataSetProvider1. A missing row is
// appended without an id; the server's apply gives it one.

#include "client/core/client_dataset.h"

#include <QList>
#include <QPair>
#include <optional>

namespace kalvo::client {

class ExchangeSettings
{
public:
    ExchangeSettings(RemoteData &data, QString mkey);

    // Reads the rows afresh; staged changes not applied are dropped.
    void read();
    // The value of the row `name` under the window's mkey; nothing without a row.
    std::optional<QString> value(const QString &name) const;
    // The counter of `table`; nothing without its row.
    std::optional<QString> counter(const QString &table) const;
    // Sets the row `name`; a missing one is appended at the next apply.
    void stage(const QString &name, const QString &value);
    // Sets the row `name` only when it exists.
    void stageExisting(const QString &name, const QString &value);
    // Applies the staged changes in one request, then reads the rows again.
    void apply();

private:
    qsizetype rowOf(const QString &mkey, const QString &name) const;

    ClientDataSet rows_;
    QString mkey_;
    QList<QPair<QString, QString>> missing_;
};

} // namespace kalvo::client
