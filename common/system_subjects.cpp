/*
 * Gathers the subject name constants into one list, built on the first call and shared by
 * reference.
 */
#include "common/system_subjects.h"

namespace kalvo {

const QStringList &SystemSubjects()
{
    using namespace subject;
    // A constant added to the subject namespace must be entered here by hand too; the compiler
    // does not notice one that is left out.
    static const QStringList names = {
        kCash,
        kPrepaidExpenses,
        kReceivable,
        kLentGoods,
        kPayable,
        kBorrowedGoods,
        kStock,
        kRevenue,
        kStockSurplusIncome,
        kGiftReceivedIncome,
        kRevaluationIncome,
        kTransferDifference,
        kAssemblyDifference,
        kBorrowedSettlementDifference,
        kCostOfSales,
        kStockLoss,
        kGiftGiven,
        kDepreciation,
        kPurchaseDiscountIncome,
        kPurchaseReturnDiscountLoss,
        kPurchaseReturnDifference,
        kSaleDiscountLoss,
        kSalesReturnDiscountIncome,
        kOpeningCapital,
        kProfit,
    };
    return names;
}

} // namespace kalvo
