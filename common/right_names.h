#pragma once
// The names of the rights to enter and to audit a kind of document, as client
// and server both ask them: a kind's own name with "录入权限" or "审核权限",
// except the retail and the wholesale sale, which share the sale's rights
// ("销售单录入权限", "销售单审核权限").

#include <QString>

namespace kalvo {

// The operator who holds every right.
inline const QString kSuperUser = QStringLiteral("超级用户");

// The operator's right to give a discount on a sale; its parameter is the lowest rate.
inline const QString kDiscountRight = QStringLiteral("销售打折权限");

QString EntryRightName(const QString &kind);
QString AuditRightName(const QString &kind);

} // namespace kalvo
