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
        {QStringLiteral("makejhd_query"), MakejhdQuery},
        {QStringLiteral("makedbd_query"), MakedbdQuery},
        {QStringLiteral("pypk_qdetail"), PypkQdetail},
        {QStringLiteral("makeskd_query"), MakeskdQuery},
        {QStringLiteral("makemb_query"), MakembQuery},
        {QStringLiteral("makeywdj_checkinfo"), MakeywdjCheckinfo},
        {QStringLiteral("makejhd_checkinfo"), MakejhdCheckinfo},
        {QStringLiteral("makexsd_checkinfo"), MakexsdCheckinfo},
        {QStringLiteral("makejhdd_main"), MakejhddMain},
        {QStringLiteral("yjc"), Yjc},
        {QStringLiteral("njc"), Njc},
        {QStringLiteral("xtcj"), Xtcj},
    };
}

} // namespace kalvo::server
