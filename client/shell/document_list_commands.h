#pragma once
// The commands of "业务录入" that ask for a document kind (the work chooser)
// or a date range (TFdialog "日期录入") before they open a document list.
// Cancelling either ends the command without a word.

#include <QString>

namespace kalvo::client {

class TFmain;

// "已执行进货订单", "已执行销售订单", "全部单据查询": the list of `listMode` in a date range.
void OpenDatedList(TFmain &main, const QString &listMode);
// "某类草稿查询": the drafts of one kind.
void OpenDraftsOfKind(TFmain &main);
// "某类单据查询": the documents of one kind in a date range.
void OpenHistoryOfKind(TFmain &main);

} // namespace kalvo::client
