#pragma once
// What the record chooser decides when it manages records instead of
// choosing one: the kind "添加(&I)" opens the record editor on and the right
// it needs, a partner's kind by its category, the condition that shows a
// saved record, the choice of a lens attribute, and the writes of a pick list
// (an entry deleted, two entries swapped in one apply). No widgets.

#include "platform/db/row_set.h"

#include <optional>

namespace kalvo::client {

class RemoteData;

// "品名选择", "膜层情况选择", "折射率选择", "含水量选择", "弧度选择".
bool IsLensMode(const QString &mode);
// The rows of the attribute `value`: the shown list narrowed to it.
QString LensChoiceSql(const QString &mode, const QString &listSql, const QString &value);

// The kind an add opens the editor on: the mode less "选择", in the partner
// modes the top node of `classPath` (the selected node's path), and the
// selected node itself when it is one of the goods kinds "镜片", "镜架",
// "隐形眼镜", "服务项目", "设备". Nothing in a partner mode without a node.
std::optional<QString> AddedKind(const QString &mode, const QString &classPath);
// The right an add of `kind` needs; empty for the lists that add without one.
QString AddRight(const QString &mode, const QString &kind);
// "零售客户", "批发客户" or "供货商" by which of "/零售客户", "/批发客户",
// "/供货商" `classText` holds, the last of them found; empty for none.
QString PartnerKind(const QString &classText);
// The entry of the list's own records: the mode less "选择", then "录入".
QString ModeEntry(const QString &mode);
// The condition of the list that shows the record `id` just saved.
QString SavedRecordFilter(const QString &mode, qint64 id);

QString PartnerRowSql(qint64 id);
// `qcysmoney`, `qcyfmoney`, `ysmoney` and `yfmoney` all 0.
bool BalancesClear(const db::Row &partner);

QString PickEntryDeleteSql(qint64 id);
// Swaps `mkey`, `pname` and `pvalue` of the entries `a` and `b` in one
// apply, so that each id keeps its place and the entries change places;
// false when either entry is gone.
bool SwapPickEntries(RemoteData &server, qint64 a, qint64 b);

} // namespace kalvo::client
