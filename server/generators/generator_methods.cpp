/*
 * Builds the table that pairs each generator's call name with the function that answers it. The
 * functions share one signature, session and argument list in and reply text out, which lets them
 * stand in one list. The strings are the names callers use, so renaming a function must leave its
 * string as it is.
 */
#include "server/generators/generator_methods.h"

#include "server/generators/month_end.h"
#include "server/generators/negative_stock_order.h"
#include "server/generators/order_documents.h"
#include "server/generators/receipt_draft.h"
#include "server/generators/stock_count_drafts.h"
#include "server/generators/stock_query_drafts.h"
#include "server/generators/system_rebuild.h"
#include "server/generators/templates.h"
#include "server/generators/year_end.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

QList<IglassesMethod> GeneratorMethods()
{
    return {
        {u"makejhd_query"_s, MakejhdQuery},
        {u"makedbd_query"_s, MakedbdQuery},
        {u"pypk_qdetail"_s, PypkQdetail},
        {u"makeskd_query"_s, MakeskdQuery},
        {u"makemb_query"_s, MakembQuery},
        {u"makeywdj_checkinfo"_s, MakeywdjCheckinfo},
        {u"makejhd_checkinfo"_s, MakejhdCheckinfo},
        {u"makexsd_checkinfo"_s, MakexsdCheckinfo},
        {u"makejhdd_main"_s, MakejhddMain},
        {u"yjc"_s, Yjc},
        {u"njc"_s, Njc},
        {u"xtcj"_s, Xtcj},
    };
}

} // namespace kalvo::server
