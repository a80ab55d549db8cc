#pragma once
// The client's right check, the gate before a window opens or an action
// starts (the server checks again on its side). "超级用户" holds every right
// without a read; any other operator holds a right when its row of
// `userright` says "true" exactly. A refusal is announced only when asked,
// and never for the cost-price right, which only decides whether cost
// columns are shown.

#include <QString>

namespace kalvo::client {

class RemoteData;

bool HasRight(RemoteData &data, const QString &operatorName, const QString &rightName, bool showRefusal);

// How a command forms its right name from the caption of the item clicked.
enum class RightRule {
    None,            // no right check
    Caption,         // caption + "权限"
    CaptionEntry,    // caption + "录入权限"
    CaptionCutEntry, // caption without its last two characters + "录入权限"
    CaptionQuery,    // caption + "查询权限"
    CaptionManage,   // caption + "管理权限"
    Fixed,           // a fixed name
};

struct RightSpec {
    RightRule rule = RightRule::None;
    QString fixed;
    bool showRefusal = true;
};

// The right name of `spec` for an item captioned `caption`; empty for RightRule::None.
QString RightName(const RightSpec &spec, const QString &caption);

} // namespace kalvo::client
