#pragma once
// A message longer than one short message goes out in parts. Lengths count
// characters (Unicode code points: a Chinese character counts one). A text
// of fewer than 70 characters is one part; a longer one is cut into parts of
// 67, and the rest becomes the last part once at most 68 remain: 70 goes as
// 67 + 3, 135 as 67 + 68, 136 as 67 + 67 + 2.

#include <QStringList>

namespace kalvo::sms {

QStringList SplitSmsText(const QString &text);

} // namespace kalvo::sms
