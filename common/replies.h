#pragma once
// The reply conventions of Iglasses: one text; "true" or a new id is success,
// "false" or "操作失败。" is a failure after a rollback, any other text is a
// message that the client shows in a box captioned "提示".

#include <QString>

namespace kalvo::reply {

inline const QString kTrue = QStringLiteral("true");
inline const QString kFalse = QStringLiteral("false");
inline const QString kFailed = QStringLiteral("操作失败。");
inline const QString kNoRight = QStringLiteral("对不起，您没有此项操作的权限。");
inline const QString kOnlySuperUser = QStringLiteral("只有超级用户才有此项操作的权限。");
inline const QString kBackupFailed = QStringLiteral("帐套数据备份失败。");

// Refusals of a login or a sign-in: the password was checked and is wrong;
// the server could not take the attempt now and did not check it.
inline const QString kWrongPassword = QStringLiteral("密码不正确，请重新输入。");
inline const QString kServerBusy = QStringLiteral("服务器忙，请稍后再试。");

// Refusals of a write outside the operator's scope (`userinfo.sell`, `userinfo.store`).
inline const QString kNoRetailRight = QStringLiteral("对不起，您没有零售的权限。");
inline const QString kNoWholesaleRight = QStringLiteral("对不起，您没有批发的权限。");
inline QString OutsideStore(const QString &store)
{
    return QStringLiteral("对不起，您只能操作分店仓库“%1”的业务。").arg(store);
}

// Refusals of the SMS methods, before anything reaches the gateway.
inline const QString kNoSmsAccount = QStringLiteral("请先注册用户。");
inline const QString kSmsPasswordUnreadable = QStringLiteral("短信密码无法读取，请重新修改密码。");

// A document without a single line is not stored.
inline const QString kNoLines = QStringLiteral("单据中没有任何商品或科目，不能保存。");

// A document dated before the open month's first day is neither audited nor
// stored; the first day follows the text.
inline const QString kDocumentBeforeMonthStart =
    QStringLiteral("本单据的日期小于本月的起始日期，不能进行审核，请调整单据的日期后再审核。本月的起始日期是：");

inline QString Id(qint64 id)
{
    return QString::number(id);
}

// "true", or a whole positive number (a new id).
bool IsSuccess(const QString &reply);
// "false" or "操作失败。".
bool IsFailure(const QString &reply);
// A refusal of "sendsms" or "smspassword" (the right, no account, a stored
// password that does not open): shown as it comes, never judged as a
// gateway reply.
bool IsSmsRefusal(const QString &reply);

} // namespace kalvo::reply
