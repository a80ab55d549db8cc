#include "server/writers/writer_methods.h"

#include "server/writers/configuration_rows.h"
#include "server/writers/document_store.h"
#include "server/writers/master_data_writer.h"
#include "server/writers/opening_balances.h"
#include "server/writers/operators_and_rights.h"
#include "server/writers/receivable_documents.h"
#include "server/writers/small_methods.h"

namespace kalvo::server {

QList<IglassesMethod> WriterMethods()
{
    return {
        {QStringLiteral("writeBaseinfo"), 5, false, WriteBaseinfo},
        {QStringLiteral("writebegininfo"), 5, false, Writebegininfo},
        {QStringLiteral("writecheckinfo"), 7, false, Writecheckinfo},
        {QStringLiteral("xtpz"), 1, false, Xtpz},
        {QStringLiteral("writeuserinfo"), 2, false, Writeuserinfo},
        {QStringLiteral("userright"), 3, false, Userright},
        {QStringLiteral("khclear"), 0, false, Khclear},
        {QStringLiteral("copygz"), 1, false, Copygz},
        {QStringLiteral("zyqd"), 1, false, Zyqd},
        {QStringLiteral("ysqx"), 1, false, Ysqx},
        {QStringLiteral("bjsk"), 1, false, Bjsk},
    };
}

} // namespace kalvo::server
