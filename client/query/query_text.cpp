/*
 * Inspects and trims a growing SQL text, relying on the line break that append leaves as its last
 * character.
 */
#include "client/query/query_text.h"

#include "client/query/sql_words.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

bool QueryText::hasWhere() const
{
    return ContainsOutsideLiterals(text_, u"where");
}

QString QueryText::joiner() const
{
    return hasWhere() ? u" and "_s : u" where "_s;
}

bool QueryText::endsWithBracket() const
{
    // The bracket sits just before the final line break: "(a)\n" has size 4 and its bracket at
    // index 2.
    return text_.size() >= 2 && text_.at(text_.size() - 2) == u')';
}

void QueryText::dropClosingBracket()
{
    // Removes whatever character stands before the line break, so endsWithBracket must have
    // returned true first.
    text_.remove(text_.size() - 2, 1);
}

} // namespace kalvo::client
