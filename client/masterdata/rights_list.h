#pragma once
// The rights of one operator as TFqxdefine keeps them, without widgets: the
// six classes of rights in tab order, the reads of the catalogue and of the
// operator's rows, and the arguments of `userright`: every right with
// "true" or "false" in the order shown, and the lowest discount rate, which
// must be a number from 0 to 1 while "销售打折权限" is ticked.

#include "common/right_names.h"

#include <QStringList>
#include <optional>

namespace kalvo::client {

inline const QString kRateRefusal = QStringLiteral("折扣率输入不正确。");

const QStringList &RightClasses();
// The rights of `rightClass` (`id`, `name`) in `ord` order.
QString RightsOfClassSql(const QString &rightClass);
// The operator's rows (`rightid`, `ifhave`, `f_param`).
QString UserRightsSql(qint64 userId);

struct RightTick {
    QString name;
    bool ticked = false;
};

// A typed rate: a plain decimal number from 0 to 1 inclusive.
bool IsDiscountRate(const QString &text);
// The arguments of `userright`: the id, the list of every tick, the rate as
// typed (empty while the discount right is not ticked); nothing when that
// right is ticked with a rate that is none.
std::optional<QStringList> UserrightArguments(qint64 userId, const QList<RightTick> &ticks, const QString &rate);

} // namespace kalvo::client
