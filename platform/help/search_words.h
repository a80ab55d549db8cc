#pragma once
// Chinese for the full-text search of a guide. Qt's search engine cuts text
// into words at spaces and punctuation, and Chinese has neither between its
// words: a sentence would be one word, and "备份" would not be found in
// "每天下班时备份一次". So the guide's pages are built with a zero-width space
// beside every Chinese character (invisible on the page), which makes each
// character a word of its own, and a search for Chinese asks for those
// characters side by side.

#include <QString>

namespace kalvo::help {

// `html` with a zero-width space between a Chinese character and the letter,
// digit or Chinese character beside it, in the text of the page only: tags,
// and the commands and names in <pre> and <code>, stay as they are.
QString SeparateChineseCharacters(const QString &html);

// What the search engine is asked for `input`: each word (between spaces)
// that holds Chinese as a phrase of its characters ("月结存" becomes
// "\"月 结 存\""), every other word as typed.
QString SearchInput(const QString &input);

} // namespace kalvo::help
