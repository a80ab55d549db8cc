#pragma once
// Changing an opening balance without widgets: what the change dialog is
// offered from the row's loaded values, whether its answers change anything,
// the items `writebegininfo` is sent, the cells a success writes and the
// message of a refusal; and deleting a borrowed or lent line.

#include "client/documents/opening_kinds.h"
#include "platform/db/row_set.h"

#include <QPair>

namespace kalvo::client {

// The dialog's defaults, and the texts of the row's own values: they differ
// only where a row of cost price 0 is offered the last confirmed price.
struct OpeningOffer {
    QStringList defaults;
    QStringList own;
};

// `values`: the loaded values of the kind's offered cells, in order (empty counts as 0).
OpeningOffer OfferFor(const OpeningKindDef &kind, const QStringList &values, double lastCostPrice);

// Whether confirming `answers` changes nothing: each is the text of the row's own value.
bool ChangesNothing(const OpeningOffer &offer, const QStringList &answers);

// The cells a successful change writes, caption and value; a partner's class
// chooses the payable or the receivable side.
QList<QPair<QString, QString>> WrittenCells(const OpeningKindDef &kind, const QStringList &answers,
                                            const QString &partnerClass);

// The box after a change: nothing for "true", "操作失败。" for the failures
// ("false", "操作失败。" or nothing), any other reply as it comes.
QString ChangeReplyMessage(const QString &reply);

inline const QString kLineGone = QStringLiteral("此数据已被删除。");
inline const QString kLendingQuantityLeft = QStringLiteral("此商品的借进数量或借出数量不为零，不能被删除。");
inline const QString kLendingMoneyLeft = QStringLiteral("此商品的借进金额或借出金额不为零，不能被删除。");

// The read of a lending line before and after its delete.
QString LendingLineSql(qint64 id);
// Deletes the line only while its quantities are 0 and its money below 0.005
// in size (NULL counts as 0).
QString LendingDeleteSql(qint64 id);
// Why the line `rows` (as read by LendingLineSql) cannot go: gone, a
// quantity, money; empty when it can. With `money` false only the first two
// are asked, as before the delete.
QString LendingDeleteRefusal(const db::RowSet &rows, bool money);

} // namespace kalvo::client
