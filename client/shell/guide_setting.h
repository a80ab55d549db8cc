#pragma once
// Whether the operation guide opens by itself at start-up: the account set's
// settings row mkey "启动显示", name "操作流程", "true" when it does. The
// guide reads and writes that row but never creates it; the row is found by
// name without regard to case.

#include <QString>

namespace kalvo::client {

class ClientDataSet;

// The settings rows under "启动显示".
QString GuideSettingSql();

// Whether `rows` (opened on GuideSettingSql()) say the guide opens at start-up.
bool GuideShownAtStart(const ClientDataSet &rows);

// Stages "true" or "false" into the guide's row of `rows` (opened on
// GuideSettingSql()); nothing when the row is missing or already says so.
void StageGuideShownAtStart(ClientDataSet &rows, bool shown);

} // namespace kalvo::client
