#pragma once
// The account set's setting "操作界面使用大字体" (group "其它配置"): list,
// entry and chooser windows then use font size 12.

namespace kalvo::client {

class RemoteData;

bool LargeFontWanted(RemoteData &server);

} // namespace kalvo::client
