#include "server/writers/master_data_rights.h"

#include "server/session/tglasses.h"
#include "server/writers/entry_groups.h"
#include "server/writers/record_primitives.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The partner entry of each class path, by its prefix.
const std::array<std::pair<QString, QString>, 3> kPartnerClasses = {{
    {u"/零售客户"_s, kRetailCustomerEntry},
    {u"/批发客户"_s, u"批发客户录入"_s},
    {u"/供货商"_s, u"供货商录入"_s},
}};

bool HoldsOneOf(Tglasses &session, const QStringList &rights)
{
    return std::any_of(rights.begin(), rights.end(), [&](const QString &right) { return session.HasRight(right); });
}

} // namespace

QString MasterDataTable(const ServerSettings &settings, const QString &entryName)
{
    const QString table = EntryTables(settings, entryName, kMainTable);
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
    const QString partnerClass = record.text(u"class");
    for (const auto &[prefix, partnerEntry] : kPartnerClasses)
        if (partnerClass.startsWith(prefix))
            return MayWriteEntry(session, partnerEntry);
    return true;
}

} // namespace kalvo::server
