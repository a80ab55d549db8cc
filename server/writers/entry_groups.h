#pragma once
// The master-data entry windows that writeBaseinfo serves, by entry name:
// what the writers treat apart for each, and the rights that let an operator
// write its records.

#include <QString>
#include <QStringList>

namespace kalvo::server {

enum class EntryGroup {
    Partner,     // customers and suppliers
    Goods,       // goods that have stock rows
    ServiceItem, // goods without stock rows
    Store,
    Subject,
    Other, // staff, payroll, case records, pick lists
};

struct MasterDataEntry {
    EntryGroup group = EntryGroup::Other;
    QString numberKind; // the numbering kind ("零售客户", "批发客户", "供货商", "商品"), or empty
    QStringList rights; // any one of them lets an operator add, change and delete the entry's records
};

// The fixed master-data entry of that name, or nullptr. The pick lists, which
// users name themselves, are none of them.
const MasterDataEntry *FindMasterDataEntry(const QString &entryName);

// The group of an entry: Other for any entry that is not a fixed one.
EntryGroup EntryGroupOf(const QString &entryName);

// The numbering kind of an entry, or empty.
QString NumberKindOf(const QString &entryName);

inline const QString kRetailCustomerEntry = QStringLiteral("零售客户录入");
inline const QString kStoreEntry = QStringLiteral("分店仓库录入");

} // namespace kalvo::server
