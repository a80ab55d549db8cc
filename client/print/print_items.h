#pragma once
// The kinds of the items of a print layout (`ptype`) that lay out text, and
// the height of one line of printed text.

#include <QString>

namespace kalvo::client {

inline const QString kNameValue = QStringLiteral("名+值");
inline const QString kNameMemo = QStringLiteral("名+多行");
inline const QString kNameValueRule = QStringLiteral("名+值+线");
inline const QString kName = QStringLiteral("名");
inline const QString kValue = QStringLiteral("数据值");
inline const QString kNameRule = QStringLiteral("名+线");
inline const QString kNameBox = QStringLiteral("名+框");
inline const QString kPrintDate = QStringLiteral("打印日期");
inline const QString kPageNumber = QStringLiteral("页号");

// One line of printed text, in millimetres.
inline constexpr double kTextLineHeight = 3.4;

} // namespace kalvo::client
