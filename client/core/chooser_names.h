#pragma once
// The window names of the record chooser and the class chooser, by which
// windows and queued operations open them.

#include <QString>

namespace kalvo::client {

inline const QString kRecordChooser = QStringLiteral("TFchoose");
inline const QString kClassChooser = QStringLiteral("TFcchoose");

} // namespace kalvo::client
