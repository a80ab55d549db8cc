#include "server/writers/entry_groups.h"

#include <QHash>

namespace kalvo::server {
namespace {

// The staff and the subjects have two entry rights: the menu and the chooser name them differently.
const QHash<QString, MasterDataEntry> &MasterDataEntries()
{
    static const QStringList goodsRight = {QStringLiteral("商品录入权限")};
    static const QHash<QString, MasterDataEntry> entries = {
        {kRetailCustomerEntry, {EntryGroup::Partner, QStringLiteral("零售客户"), {QStringLiteral("零售客户录入权限")}}},
        {QStringLiteral("批发客户录入"),
         {EntryGroup::Partner, QStringLiteral("批发客户"), {QStringLiteral("批发客户录入权限")}}},
        {QStringLiteral("供货商录入"), {EntryGroup::Partner, QStringLiteral("供货商"), {QStringLiteral("供货商录入权限")}}},
        {QStringLiteral("商品录入"), {EntryGroup::Goods, QStringLiteral("商品"), goodsRight}},
        {QStringLiteral("镜片录入"), {EntryGroup::Goods, QStringLiteral("商品"), goodsRight}},
        {QStringLiteral("镜架录入"), {EntryGroup::Goods, QStringLiteral("商品"), goodsRight}},
        {QStringLiteral("设备录入"), {EntryGroup::Goods, QStringLiteral("商品"), goodsRight}},
        {QStringLiteral("隐形眼镜录入"), {EntryGroup::Goods, QStringLiteral("商品"), goodsRight}},
        {QStringLiteral("其它商品录入"), {EntryGroup::Goods, QStringLiteral("商品"), goodsRight}},
        {QStringLiteral("服务项目录入"), {EntryGroup::ServiceItem, QStringLiteral("商品"), goodsRight}},
        {kStoreEntry, {EntryGroup::Store, {}, {QStringLiteral("分店仓库录入权限")}}},
        {QStringLiteral("科目录入"),
         {EntryGroup::Subject, {}, {QStringLiteral("会计科目录入权限"), QStringLiteral("科目录入权限")}}},
        {QStringLiteral("银行帐户录入"), {EntryGroup::Subject, {}, {QStringLiteral("银行帐户录入权限")}}},
        {QStringLiteral("费用类型录入"), {EntryGroup::Subject, {}, {QStringLiteral("费用类型录入权限")}}},
        {QStringLiteral("其它收入录入"), {EntryGroup::Subject, {}, {QStringLiteral("其它收入录入权限")}}},
        {QStringLiteral("固定资产录入"), {EntryGroup::Subject, {}, {QStringLiteral("固定资产录入权限")}}},
        {QStringLiteral("员工录入"),
         {EntryGroup::Other, {}, {QStringLiteral("职员录入权限"), QStringLiteral("员工录入权限")}}},
        {QStringLiteral("客户病历录入"), {EntryGroup::Other, {}, {QStringLiteral("零售客户录入权限")}}},
        {QStringLiteral("工资录入"), {EntryGroup::Other, {}, {QStringLiteral("工资管理权限")}}},
    };
    return entries;
}

} // namespace

const MasterDataEntry *FindMasterDataEntry(const QString &entryName)
{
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
