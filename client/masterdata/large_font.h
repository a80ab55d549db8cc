#pragma once
// The account set's setting "操作界面使用大字体" (group "其它配置"): list,
// entry and chooser windows then use font size 12.

class QTableView;

namespace kalvo::client {

class RemoteData;

bool LargeFontWanted(RemoteData &server);
// A list grid in the large font: size 12, rows 22 high.
void ApplyLargeFont(QTableView &grid);

} // namespace kalvo::client
