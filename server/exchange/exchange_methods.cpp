/*
 * Lists the exchange methods, pairing each lower-case name with the function that carries it out.
 */
#include "server/exchange/exchange_methods.h"

#include "server/exchange/exports.h"
#include "server/exchange/imports.h"
#include "server/exchange/older_import.h"
#include "server/exchange/table_backup.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

QList<IglassesMethod> ExchangeMethods()
{
    // A new exchange method needs its entry here, or callers of this list never see it.
    return {
        {u"dcalldata"_s, Dcalldata}, {u"fdtozb"_s, Fdtozb},     {u"dckqdata"_s, Dckqdata},
        {u"dralldata"_s, Dralldata}, {u"drfddata"_s, Drfddata}, {u"drbeforedata"_s, Drbeforedata},
        {u"backup"_s, Backup},       {u"restore"_s, Restore},
    };
}

} // namespace kalvo::server
