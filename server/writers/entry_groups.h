#pragma once
// The master-data entry windows the writers treat apart, by entry name.

#include <QString>
#include <QStringList>

namespace kalvo::server {

enum class EntryGroup {
    Partner,     // customers and suppliers
    Goods,       // goods that have stock rows
    ServiceItem, // goods without stock rows
    Store,
    Subject,
    Other, // staff, payroll, case records, data dictionary and the like
};

EntryGroup EntryGroupOf(const QString &entryName);

// The numbering kind of an entry ("零售客户", "批发客户", "供货商", "商品"), or empty.
QString NumberKindOf(const QString &entryName);

// The subjects that can never be deleted, by exact name.
const QStringList &SystemSubjects();

inline const QString kRetailCustomerEntry = QStringLiteral("零售客户录入");
inline const QString kStoreEntry = QStringLiteral("分店仓库录入");

} // namespace kalvo::server
