/*
 * Cuts SQL text into names, constants and symbols in one forward pass. tokens() calls next() until
 * at_ reaches the end; next() looks at the character there and picks a reader, which moves at_
 * past what it read and appends one token, or none for blanks and comments. postgres_ picks the
 * dialect where the engines differ. Unclosed quotes and comments run to the end of the text
 * without an error.
 */
#include "server/session/sql_tokens.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

bool StartsName(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

bool ContinuesName(QChar c)
{
    return StartsName(c) || c.isDigit() || c == u'$';
}

class Lexer
{
public:
    Lexer(const QString &sql, db::Engine engine) : sql_(sql), postgres_(engine == db::Engine::PostgreSQL) {}

    QList<SqlToken> tokens()
    {
        while (at_ < sql_.size())
            next();
        return tokens_;
    }

private:
    void next()
    {
        // The order of the tests matters: comments come before symbol(), which would split "--"
        // into two minus signs, and dollarQuote() comes before parameter(), so that "$$" opens a
        // string while "$1", which it declines, falls through.
        const QChar c = sql_[at_];
        if (c.isSpace())
            ++at_;
        else if (startsWith(u"--"))
            skipLine();
        else if (startsWith(u"/*"))
            skipBlockComment();
        else if (c == u'\'')
            string(false);
        else if (c == u'"')
            quotedName(u'"');
        else if (!postgres_ && (c == u'[' || c == u'`'))
            quotedName(c == u'[' ? u']' : u'`');
        else if (c == u'$' && postgres_ && dollarQuote())
            return;
        else if (c.isDigit() || (c == u'.' && at_ + 1 < sql_.size() && sql_[at_ + 1].isDigit()))
            number();
        else if (StartsName(c))
            nameOrPrefixedConstant();
        else if (c == u'$' || c == u'?' || ((c == u':' || c == u'@') && !postgres_ && startsName(at_ + 1)))
            parameter();
        else
            symbol();
    }

    bool startsWith(QStringView text) const
    {
        return QStringView(sql_).sliced(at_).startsWith(text, Qt::CaseInsensitive);
    }
    bool startsName(qsizetype at) const { return at < sql_.size() && StartsName(sql_[at]); }

    void skipLine()
    {
        const qsizetype end = sql_.indexOf(u'\n', at_);
        at_ = end < 0 ? sql_.size() : end + 1;
    }

    void skipBlockComment() // nested on PostgreSQL
    {
        int depth = 0;
        while (at_ < sql_.size()) {
            if (startsWith(u"/*")) {
                ++depth;
                at_ += 2;
            } else if (startsWith(u"*/")) {
                at_ += 2;
                if (--depth == 0 || !postgres_)
                    return;
            } else {
                ++at_;
            }
        }
    }

    void add(SqlToken::Kind kind, const QString &text, bool quoted = false, bool string = false)
    {
        tokens_.append({kind, text, quoted, string});
    }

    // '…' with '' inside; with `escapes` (E'…') a backslash escapes the next character too.
    void string(bool escapes)
    {
        const qsizetype start = at_++;
        while (at_ < sql_.size()) {
            const QChar c = sql_[at_++];
            // A backslash as the last character leaves at_ one past the size; mid() clips the
            // length and the loop in tokens() still ends.
            if (escapes && c == u'\\')
                ++at_;
            else if (c == u'\'' && at_ < sql_.size() && sql_[at_] == u'\'')
                ++at_;
            else if (c == u'\'')
                break;
        }
        add(SqlToken::Constant, sql_.mid(start, at_ - start), false, true);
    }

    void quotedName(QChar close)
    {
        // A doubled closing mark stands for one, so "a""B" gives a"b. Quoted names are lowered
        // too; the quoted flag keeps the difference.
        QString name;
        ++at_;
        while (at_ < sql_.size()) {
            const QChar c = sql_[at_++];
            if (c != close)
                name += c;
            else if (at_ < sql_.size() && sql_[at_] == close)
                name += sql_[at_++];
            else
                break;
        }
        add(SqlToken::Name, name.toLower(), true);
    }

    // A $tag$…$tag$ constant; false (nothing read) when the "$" starts none ($1 is a parameter).
    bool dollarQuote()
    {
        // For $a$x$a$ at 0, end stops at 2, the tag is "$a$", and the search from 3 finds the
        // close at 4, so at_ becomes 7. The loop tests for "$" itself because ContinuesName()
        // accepts it.
        qsizetype end = at_ + 1;
        if (startsName(end))
            while (end < sql_.size() && ContinuesName(sql_[end]) && sql_[end] != u'$')
                ++end;
        if (end >= sql_.size() || sql_[end] != u'$')
            return false;
        const QString tag = sql_.mid(at_, end + 1 - at_);
        const qsizetype close = sql_.indexOf(tag, end + 1);
        const qsizetype start = at_;
        at_ = close < 0 ? sql_.size() : close + tag.size();
        add(SqlToken::Constant, sql_.mid(start, at_ - start), false, true);
        return true;
    }

    void number()
    {
        const qsizetype start = at_;
        // A sign belongs to the number only straight after an e: 1e-5 is one constant, 1-5 is
        // three tokens.
        while (at_ < sql_.size() && (sql_[at_].isLetterOrNumber() || sql_[at_] == u'.' || sql_[at_] == u'_' ||
                                     ((sql_[at_] == u'+' || sql_[at_] == u'-') && sql_[at_ - 1].toLower() == u'e')))
            ++at_;
        add(SqlToken::Constant, sql_.mid(start, at_ - start));
    }

    // $1, ?, ?1; on SQLite :name, @name and $name too.
    void parameter()
    {
        const qsizetype start = at_++;
        // On PostgreSQL a colon ends the parameter, so $1::int leaves "::" for symbol().
        while (at_ < sql_.size() && (ContinuesName(sql_[at_]) || (!postgres_ && sql_[at_] == u':')))
            ++at_;
        add(SqlToken::Constant, sql_.mid(start, at_ - start));
    }

    // A name, or the constant that it prefixes: E'…', B'…', X'…', N'…',
    // U&'…' (PostgreSQL; X'…' on SQLite). A U&"…" name is one of its own.
    void nameOrPrefixedConstant()
    {
        const QChar first = sql_[at_].toLower();
        const bool quoteNext = at_ + 1 < sql_.size() && sql_[at_ + 1] == u'\'';
        if (quoteNext && (postgres_ ? QStringView(u"ebxn").contains(first) : first == u'x')) {
            ++at_;
            string(postgres_ && first == u'e');
            return;
        }
        if (postgres_ && startsWith(u"u&'")) {
            at_ += 2;
            string(false);
            return;
        }
        if (postgres_ && startsWith(u"u&\"")) {
            at_ += 2;
            quotedName(u'"');
            // The escapes are not decoded, so the marker replaces the name; last() is valid
            // because quotedName() has just appended its token.
            tokens_.last().text = kUnicodeEscapedName;
            return;
        }
        const qsizetype start = at_;
        while (at_ < sql_.size() && ContinuesName(sql_[at_]))
            ++at_;
        add(SqlToken::Name, sql_.mid(start, at_ - start).toLower());
    }

    void symbol()
    {
        // Read whole so that a cast shows as one token; other operators come out a character at a
        // time, "<=" as "<" and "=".
        if (startsWith(u"::")) {
            add(SqlToken::Symbol, u"::"_s);
            at_ += 2;
            return;
        }
        add(SqlToken::Symbol, QString(sql_[at_++]));
    }

    // A reference, not a copy: the caller's string must outlive the Lexer, as it does in
    // SqlTokens().
    const QString &sql_;
    const bool postgres_;
    qsizetype at_ = 0;
    QList<SqlToken> tokens_;
};

} // namespace

QList<SqlToken> SqlTokens(const QString &sql, db::Engine engine)
{
    return Lexer(sql, engine).tokens();
}

} // namespace kalvo::server
