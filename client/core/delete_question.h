#pragma once
// The question asked before a record or a line is deleted for good.

#include <QString>

namespace kalvo::client {

inline const QString kDeleteQuestion = QStringLiteral("数据删除后，将不可恢复，是否真的删除？");

} // namespace kalvo::client
