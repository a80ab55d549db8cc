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
        {QStringLiteral("writeBaseinfo"), WriteBaseinfo},
        {QStringLiteral("writebegininfo"), Writebegininfo},
        {QStringLiteral("writecheckinfo"), Writecheckinfo},
        {QStringLiteral("xtpz"), Xtpz},
        {QStringLiteral("writeuserinfo"), Writeuserinfo},
        {QStringLiteral("userright"), Userright},
        {QStringLiteral("khclear"), Khclear},
        {QStringLiteral("copygz"), Copygz},
        {QStringLiteral("zyqd"), Zyqd},
        {QStringLiteral("ysqx"), Ysqx},
        {QStringLiteral("bjsk"), Bjsk},
    };
}

} // namespace kalvo::server
