/*
 * Maps the name of a master-data window to its group, numbering kind and rights, through one hash
 * that is built on first use. The group and kind lookups both go through the pointer lookup and
 * turn its null into a default, Other or an empty string, so their callers need no check. The hash
 * is const and lives as long as the program, so the returned pointers stay valid.
 */
#include "server/writers/entry_groups.h"

#include "common/right_names.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The staff and the subjects have two entry rights: the menu and the chooser name them differently.
const QHash<QString, MasterDataEntry> &MasterDataEntries()
{
    // Service items share this right and the goods' numbering kind; only their group differs, and
    // that keeps them out of the stock-row handling.
    static const QStringList goodsRight = {kGoodsEntryRight};
    static const QHash<QString, MasterDataEntry> entries = {
        {kRetailCustomerEntry, {EntryGroup::Partner, u"零售客户"_s, {kRetailCustomerEntryRight}}},
        {u"批发客户录入"_s, {EntryGroup::Partner, u"批发客户"_s, {u"批发客户录入权限"_s}}},
        {u"供货商录入"_s, {EntryGroup::Partner, u"供货商"_s, {u"供货商录入权限"_s}}},
        {u"商品录入"_s, {EntryGroup::Goods, u"商品"_s, goodsRight}},
        {u"镜片录入"_s, {EntryGroup::Goods, u"商品"_s, goodsRight}},
        {u"镜架录入"_s, {EntryGroup::Goods, u"商品"_s, goodsRight}},
        {u"设备录入"_s, {EntryGroup::Goods, u"商品"_s, goodsRight}},
        {u"隐形眼镜录入"_s, {EntryGroup::Goods, u"商品"_s, goodsRight}},
        {u"其它商品录入"_s, {EntryGroup::Goods, u"商品"_s, goodsRight}},
        {u"服务项目录入"_s, {EntryGroup::ServiceItem, u"商品"_s, goodsRight}},
        {kStoreEntry, {EntryGroup::Store, {}, {u"分店仓库录入权限"_s}}},
        {u"科目录入"_s, {EntryGroup::Subject, {}, {u"会计科目录入权限"_s, u"科目录入权限"_s}}},
        {u"银行帐户录入"_s, {EntryGroup::Subject, {}, {u"银行帐户录入权限"_s}}},
        {u"费用类型录入"_s, {EntryGroup::Subject, {}, {u"费用类型录入权限"_s}}},
        {u"其它收入录入"_s, {EntryGroup::Subject, {}, {u"其它收入录入权限"_s}}},
        {u"固定资产录入"_s, {EntryGroup::Subject, {}, {u"固定资产录入权限"_s}}},
        {u"员工录入"_s, {EntryGroup::Other, {}, {u"职员录入权限"_s, u"员工录入权限"_s}}},
        {u"客户病历录入"_s, {EntryGroup::Other, {}, {kRetailCustomerEntryRight}}},
        {u"工资录入"_s, {EntryGroup::Other, {}, {kPayrollRight}}},
    };
    return entries;
}

} // namespace

const MasterDataEntry *FindMasterDataEntry(const QString &entryName)
{
    // The match is exact and a miss inserts nothing. The caller gets the address of the stored
    // entry, not of a copy.
    const auto it = MasterDataEntries().constFind(entryName);
    return it == MasterDataEntries().constEnd() ? nullptr : &*it;
}

EntryGroup EntryGroupOf(const QString &entryName)
{
    const MasterDataEntry *entry = FindMasterDataEntry(entryName);
    return entry ? entry->group : EntryGroup::Other;
}

QString NumberKindOf(const QString &entryName)
{
    const MasterDataEntry *entry = FindMasterDataEntry(entryName);
    return entry ? entry->numberKind : QString();
}

} // namespace kalvo::server
