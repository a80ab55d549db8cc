/*
 * Fetches one flat list from the server and cuts it into groups of three; one or two items left
 * over at the end are dropped.
 */
#include "client/shell/operator_list.h"

#include "client/core/remote_data.h"
#include "common/wire_lists.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

QList<OperatorEntry> ReadOperatorList(RemoteData &data)
{
    const QStringList items = ReadPipeList(data.call(u"operatorlist"_s));
    QList<OperatorEntry> operators;
    for (qsizetype i = 0; i + 2 < items.size(); i += 3)
        operators.append({items[i], items[i + 1], items[i + 2]});
    return operators;
}

} // namespace kalvo::client
