/*
 * Decides which table an entry may write and whether the operator's rights cover the entry and the
 * single record. The entry check looks at the window's rights; the record check maps a partner's
 * class back to a window and runs the entry check on that one.
 */
#include "server/writers/master_data_rights.h"

#include "common/partner_classes.h"
#include "server/session/tglasses.h"
#include "server/writers/entry_groups.h"
#include "server/writers/record_primitives.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The entry window of a class of partner; none for a class path outside the three.
QString PartnerEntry(PartnerClass partnerClass)
{
    switch (partnerClass) {
    case PartnerClass::RetailCustomer: return kRetailCustomerEntry;
    case PartnerClass::WholesaleCustomer: return u"批发客户录入"_s;
    case PartnerClass::Supplier: return u"供货商录入"_s;
    case PartnerClass::Other: break;
    }
    return {};
}

bool HoldsOneOf(Tglasses &session, const QStringList &rights)
{
    return std::any_of(rights.begin(), rights.end(), [&](const QString &right) { return session.HasRight(right); });
}

} // namespace

QString MasterDataTable(const ServerSettings &settings, const QString &entryName)
{
    const QString table = EntryTables(settings, entryName, kMainTable);
    // Compared without case because the table name comes from the settings.
    const bool pickList = table.compare(u"systemparam"_s, Qt::CaseInsensitive) == 0;
    return FindMasterDataEntry(entryName) || pickList ? table : QString();
}

bool MayWriteEntry(Tglasses &session, const QString &entryName)
{
    const MasterDataEntry *entry = FindMasterDataEntry(entryName);
    return !entry || HoldsOneOf(session, entry->rights);
}

bool MayWriteRecord(Tglasses &session, const QString &entryName, const db::Record &record)
{
    if (EntryGroupOf(entryName) != EntryGroup::Partner)
        return true;
    // The class decides, not the window in use: a supplier record reached through the retail
    // customer window still needs the supplier right.
    const QString partnerEntry = PartnerEntry(PartnerClassOf(record.text(u"class")));
    return partnerEntry.isEmpty() || MayWriteEntry(session, partnerEntry);
}

} // namespace kalvo::server
