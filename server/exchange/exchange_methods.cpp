#include "server/exchange/exchange_methods.h"

#include "server/exchange/exports.h"
#include "server/exchange/imports.h"
#include "server/exchange/older_import.h"
#include "server/exchange/table_backup.h"

namespace kalvo::server {

QList<IglassesMethod> ExchangeMethods()
{
    return {
        {QStringLiteral("dcalldata"), Dcalldata},   {QStringLiteral("fdtozb"), Fdtozb},
        {QStringLiteral("dckqdata"), Dckqdata},     {QStringLiteral("dralldata"), Dralldata},
        {QStringLiteral("drfddata"), Drfddata},     {QStringLiteral("drbeforedata"), Drbeforedata},
        {QStringLiteral("backup"), Backup},         {QStringLiteral("restore"), Restore},
    };
}

} // namespace kalvo::server
