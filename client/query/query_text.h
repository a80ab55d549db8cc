#pragma once
// A query text as the query window builds it: a list of lines, each appended
// piece on a line of its own, so the text always ends with a line break. A
// condition joins with " where " until the text has a where outside its
// quoted literals, then with " and ".

#include <QString>

namespace kalvo::client {

class QueryText
{
public:
    QueryText() = default;
    explicit QueryText(QString text) : text_(std::move(text)) {}

    const QString &text() const { return text_; }

    void append(const QString &piece) { text_ += piece + u'\n'; }
    bool hasWhere() const;
    // " and " when the text has a where, else " where ".
    QString joiner() const;
    void appendCondition(const QString &condition) { append(joiner() + condition); }

    // Whether the last line ends with ")"; the ")" is dropped by dropClosingBracket.
    bool endsWithBracket() const;
    void dropClosingBracket();
    void insert(qsizetype index, const QString &piece) { text_.insert(index, piece); }

private:
    QString text_;
};

} // namespace kalvo::client
