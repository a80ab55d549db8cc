#pragma once
// The operators of the account set as the server lists them before a login
// (`operatorlist`: id, number and name of each, ordered by number and id).

#include <QList>
#include <QString>

namespace kalvo::client {

class RemoteData;

struct OperatorEntry {
    QString id;
    QString number;
    QString name;
};

QList<OperatorEntry> ReadOperatorList(RemoteData &data);

} // namespace kalvo::client
