#pragma once
// What the master-data list window (TFbaseinfo) shows by kind, besides its
// SQL (list_query.h): the caption, its tool buttons and its print layout.

#include <QString>

namespace kalvo::client {

struct ListInput;

// "零售客户信息" …, "职员信息", "录入【2026年3月份的工资】"; the goods kinds
// add the hint on selecting several rows.
QString ListCaption(const ListInput &input);

// The 7th tool button: envelopes for partners, labels for goods.
struct SeventhButton {
    QString caption;
    bool shown = false;
    bool enabled = false;
};
SeventhButton SeventhButtonOf(const QString &kind);

// The layout "打印(&P)" prints the list in: "零售客户打印" …, "员工打印".
QString ListLayoutName(const QString &kind);

// "统一设置积分率(&Z)" is shown for the seven goods kinds.
bool HasLoyaltyRate(const QString &kind);
// The six goods kinds select ranges of rows and delete them row by row.
bool DeletesRanges(const QString &kind);

} // namespace kalvo::client
