#pragma once
// The kinds of master records by entry name ("零售客户录入" …) and what the
// windows of master data decide by kind: partners, goods, subjects, the
// numbered kinds with their counter and prefix rows, the system subjects.

#include <QString>
#include <QStringList>

#include <optional>

namespace kalvo::client {

// "零售客户录入", "批发客户录入", "供货商录入".
bool IsPartnerKind(const QString &entryName);
// The six goods kinds; with `service` also "服务项目录入".
bool IsGoodsKind(const QString &entryName, bool service = false);
// "科目录入", "银行帐户录入", "费用类型录入", "其它收入录入", "固定资产录入".
bool IsSubjectKind(const QString &entryName);
// The two opening lending kinds, stored by `writebegininfo`.
bool IsOpeningLendingKind(const QString &entryName);

// The columns of an opening lending record that its amount is computed from and into.
struct LendingColumns {
    QString quantity; // "qcjjnumber", "qcjcnumber"
    QString amount;   // "qcjjmoney", "qcjcmoney"
};
// Those of "期初借进商品录入" and "期初借出商品录入"; nothing for any other kind.
std::optional<LendingColumns> OpeningLendingColumns(const QString &entryName);

// The settings rows (group kNumberingGroup, account_settings.h) of a numbered kind: its current
// number and its prefix. Empty names for a kind that is not numbered.
struct NumberingRows {
    QString counter; // "零售客户自动编号当前号码" …, "商品自动编号当前号码" for every goods kind
    QString prefix;  // "零售客户自动编号前缀" …
    bool numbered() const { return !counter.isEmpty(); }
};
NumberingRows NumberingOf(const QString &entryName);

} // namespace kalvo::client
