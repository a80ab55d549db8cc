#pragma once
// The installed font that draws a stored font name: the layouts keep the
// names of the shop's Windows fonts ("宋体", "隶书", "黑体", "楷体" …), which a
// table maps to installed CJK families, preferring a serif or kai face where
// one is installed and falling back to WenQuanYi Micro Hei.

#include "platform/report/report_page.h"

#include <QFont>

namespace kalvo::report {

// The family that draws `storedName` on this machine.
QString InstalledFamily(const QString &storedName);
// `spec` as a font of its size in points, bold and italic as stored.
QFont ReportFont(const FontSpec &spec);

} // namespace kalvo::report
