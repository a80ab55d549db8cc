/*
 * Pairs method names with the functions that carry them out and returns the pairs as a list. The
 * functions come from the headers included here.
 */
#include "server/writers/writer_methods.h"

#include "server/writers/configuration_rows.h"
#include "server/writers/document_store.h"
#include "server/writers/master_data_writer.h"
#include "server/writers/opening_balances.h"
#include "server/writers/operators_and_rights.h"
#include "server/writers/receivable_documents.h"
#include "server/writers/small_methods.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

// A new method needs a row here and the header that declares its function above; the list is built
// anew on each call.
QList<IglassesMethod> WriterMethods()
{
    return {
        {u"writeBaseinfo"_s, WriteBaseinfo},
        {u"writebegininfo"_s, Writebegininfo},
        {u"writecheckinfo"_s, Writecheckinfo},
        {u"xtpz"_s, Xtpz},
        {u"writeuserinfo"_s, Writeuserinfo},
        {u"userright"_s, Userright},
        {u"khclear"_s, Khclear},
        {u"copygz"_s, Copygz},
        {u"zyqd"_s, Zyqd},
        {u"ysqx"_s, Ysqx},
        {u"bjsk"_s, Bjsk},
    };
}

} // namespace kalvo::server
