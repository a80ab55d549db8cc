#pragma once
// The detail kind a ledger detail opens for a query kind: the kind less its
// last two characters + "明细查询" (进销存变动表 whole), except by the kind's
// ledger drill: the sign-ins (职员签到明细查询), the stocktake (盘盈盘亏) and
// the receivables, whose kind follows the partner: 应收明细查询 for a
// customer, 应付明细查询 otherwise.

#include <QString>

namespace kalvo::client {

QString LedgerDetailKind(const QString &queryKind, const QString &partnerClass = {});

} // namespace kalvo::client
