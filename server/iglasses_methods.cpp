/*
 * Joins the method tables of the session, writer, posting, generator, SMS, snapshot and exchange
 * parts into one table; a further group of methods is served once it is added to this chain.
 */
#include "server/iglasses_methods.h"

#include "server/exchange/exchange_methods.h"
#include "server/generators/generator_methods.h"
#include "server/posting/posting_methods.h"
#include "server/sms/sms_methods.h"
#include "server/snapshot/snapshot_methods.h"
#include "server/writers/writer_methods.h"

namespace kalvo::server {

const IglassesTable &IglassesMethods()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; C++ makes this initialization happen once even with concurrent first calls.
    static const IglassesTable table = IglassesTable()
                                           .add(SessionMethods())
                                           .add(WriterMethods())
                                           .add(PostingMethods())
                                           .add(GeneratorMethods())
                                           .add(SmsMethods())
                                           .add(SnapshotMethods())
                                           .add(ExchangeMethods());
    return table;
}

} // namespace kalvo::server
