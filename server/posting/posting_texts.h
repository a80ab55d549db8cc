/*
 * Holds fixed reply strings that the blocks hand to checks such as RequireReference or to booking
 * calls. A text thrown through Refuse reaches the user as it stands.
 */
#pragma once
// The replies of the posting engine that more than one block gives.

#include <QString>

namespace kalvo::server::posting::text {

inline const QString kAlreadyAudited = QStringLiteral("此单据已经审核，请审核别的单据。");
inline const QString kAlreadyReversed = QStringLiteral("此单据已经被冲帐，不能再进行反冲。");
inline const QString kNotAudited = QStringLiteral("此单据尚未审核，不能进行红字反冲。");
inline const QString kNotPostable = QStringLiteral("此类单据不能审核或反冲。");
// A question, not a refusal: the client repeats the call with "yes", and confirmed() then keeps it
// from being asked again.
inline const QString kOpeningQuestion =
    QStringLiteral("本单据审核后，就意味着您已经进入了正轨，当前的日期将作为开帐日期，是否真的审核？");
inline const QString kReversalBeforeMonthStart = QStringLiteral("本单据的日期小于本月的起始日期，不能进行红字反冲。");

inline const QString kNoStockRow = QStringLiteral("有些商品尚未在商品信息中录入，请先在商品信息里录入再审核。");
inline const QString kEnterPartner = QStringLiteral("请录入往来客商。");
inline const QString kPartnerMissing = QStringLiteral("此往来客商尚未录入，请先录入再审核。");
inline const QString kPartnerMissingOnReversal = QStringLiteral("此往来客商尚未录入，请先录入再反冲。");
// A 收款单 gives this when its reversal finds no partner row.
inline const QString kPartnerUnitMissing = QStringLiteral("此往来单位尚未录入，请先录入再审核。");
inline const QString kEnterPaymentAccount = QStringLiteral("请录入付款帐户。");
// A 收款单 gives this when it has no lines, as its lines name the accounts; a 进货退货单 passes it along
// when booking the money received.
inline const QString kEnterReceivingAccount = QStringLiteral("请录入收款帐户。");
inline const QString kEnterExpenseItems = QStringLiteral("请录入费用项目。");
inline const QString kEnterIncomeItems = QStringLiteral("请录入收入项目。");
inline const QString kEnterReceivingStore = QStringLiteral("请录入收货仓库。");
inline const QString kEnterSendingStore = QStringLiteral("请录入发货仓库。");

// The reply of a failed commit in the sales audits: without the full stop.
inline const QString kFailedNoStop = QStringLiteral("操作失败");

} // namespace kalvo::server::posting::text
