#include "server/iglasses_methods.h"

#include "server/posting/posting_methods.h"
#include "server/writers/writer_methods.h"

namespace kalvo::server {

const IglassesTable &IglassesMethods()
{
    static const IglassesTable table =
        IglassesTable().add(SessionMethods()).add(WriterMethods()).add(PostingMethods());
    return table;
}

} // namespace kalvo::server
