#pragma once
// The short spelling of a name that the goods searches look for: the first
// letter of each Han character's pinyin, letters and digits kept in lower
// case, everything else dropped, at most 200 characters
// ("北京银行" → "bjyx", "镜片A1" → "jpa1"); each character is read alone,
// by ICU's Han-Latin table.

#include <QString>

namespace kalvo::text {

inline constexpr qsizetype kSpellingLength = 200;

QString PinyinInitials(const QString &text);

} // namespace kalvo::text
