#pragma once
// A field of kalvo-cli's tab-separated output: tab, line feed and backslash escaped.

#include <QString>

namespace kalvo::cli {

inline QString FieldText(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

} // namespace kalvo::cli
