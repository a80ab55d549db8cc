/*
 * Each look-up builds one select, opens it on the dataset both methods share and reads the first
 * row only, so a key matching several rows gives whichever the server returns first.
 */
#include "client/query/query_lookups.h"

#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

std::optional<QVariant> DataSetLookups::lookUp(const QString &table, const QString &keyColumn, const QString &key,
                                               const QString &valueColumn)
{
    dataSet_.open(u"select "_s + valueColumn + u" from "_s + table + u" where "_s + keyColumn + u'=' + SqlText(key));
    // No row gives nullopt, while a row whose column is null still gives an engaged optional.
    if (dataSet_.rows().isEmpty())
        return std::nullopt;
    return dataSet_.rows().first().value(0);
}

OperatorLimits DataSetLookups::operatorLimits(const QString &operatorName)
{
    dataSet_.open(u"select store,sell from userinfo where name="_s + SqlText(operatorName));
    if (dataSet_.rows().isEmpty())
        return {};
    const db::Row row = dataSet_.rows().first();
    return {row.text(u"store"), row.text(u"sell")};
}

} // namespace kalvo::client
