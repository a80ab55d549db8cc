/*
 * Holds the operation names as one space-separated text, split into a list that the membership
 * test searches.
 */
#include "client/query/query_operation_names.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

const QStringList &QueryOperationNames()
{
    // Split on the first call only. Adjacent literals join with nothing between them, so each line
    // but the last must end in a space; otherwise "BulkSetStoreLimits" and "ChoosePriceBasis"
    // would merge into one name.
    static const QStringList names =
        u"AnalyseSingleGoods AuditAllDrafts BarcodeStocktake BulkSetGoodsLimits BulkSetStoreLimits "
        "ChoosePriceBasis ChooseResultColumns ClearStocktake CloseQuery CompareByMonth CompareEquityByMonth "
        "DeleteDraft DiscountGoodsPrices EditDocumentHeader EditDraft EditGoodsPrice EnterCountedQuantity "
        "MakePurchaseOrders MakeReceipt MakeTemplate MakeTransfers MarkReceived OpenRowDocument OpenRowRecord "
        "PrintResult ReverseDocument RunSpecialReport SendBulkSms SetAccountTerms SetCreditLimits SetDueDate "
        "SetGoodsLimits SetStoreLimits SetUniformPrices ShowAccountStatement ShowChart ShowCollectionDetail "
        "ShowGoodsByStore ShowLedgerDetail ShowPurchaseChannels SortResult"_s.split(u' ');
    return names;
}

bool IsQueryOperationName(const QString &name)
{
    // The match is exact and case-sensitive: "closequery" is not found.
    return QueryOperationNames().contains(name);
}

} // namespace kalvo::client
