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

namespace kalvo::server {

QList<IglassesMethod> GeneratorMethods()
{
    return {
        {QStringLiteral("makejhd_query"), 1, false, MakejhdQuery},
        {QStringLiteral("makedbd_query"), 1, false, MakedbdQuery},
        {QStringLiteral("pypk_qdetail"), 1, false, PypkQdetail},
        {QStringLiteral("makeskd_query"), 1, false, MakeskdQuery},
        {QStringLiteral("makemb_query"), 1, false, MakembQuery},
        {QStringLiteral("makeywdj_checkinfo"), 1, false, MakeywdjCheckinfo},
        {QStringLiteral("makejhd_checkinfo"), 1, false, MakejhdCheckinfo},
        {QStringLiteral("makexsd_checkinfo"), 1, false, MakexsdCheckinfo},
        {QStringLiteral("makejhdd_main"), 0, false, MakejhddMain},
        {QStringLiteral("yjc"), 1, false, Yjc},
        {QStringLiteral("njc"), 0, false, Njc},
        {QStringLiteral("xtcj"), 1, false, Xtcj},
    };
}

} // namespace kalvo::server
