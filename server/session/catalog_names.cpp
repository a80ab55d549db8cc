/*
 * Searches a statement's text for names of server-wide PostgreSQL objects. A scanner walks the
 * text once from left to right, passes over comments and constants, and hands each remaining name
 * to a matcher until one hits or the text ends. An empty name signals the end, so a branch that
 * yields a name must yield a non-empty one. Dots are skipped, so the parts of
 * information_schema.tables are tested one by one.
 */
#include "server/session/catalog_names.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kUnicodeName = u"U&\""_s;

// Quoted names are lower-cased too, so "PG_CLASS" matches although PostgreSQL keeps the case of a
// quoted name: the test errs towards refusing.
bool IsServerObject(const QString &name)
{
    static const QSet<QString> names = {
        u"information_schema"_s,
        u"regclass"_s,
        u"regcollation"_s,
        u"regconfig"_s,
        u"regdictionary"_s,
        u"regnamespace"_s,
        u"regoper"_s,
        u"regoperator"_s,
        u"regproc"_s,
        u"regprocedure"_s,
        u"regrole"_s,
        u"regtype"_s,
        u"loread"_s,
        u"lowrite"_s,
        u"ts_stat"_s,
        u"set_config"_s,
        u"current_setting"_s,
    };
    // The _to_xml alternatives have no end anchor, so query_to_xml_and_xmlschema matches as well;
    // loread lacks the underscore of lo_ and therefore stands in the set above.
    static const QRegularExpression patterns(
        u"^(pg_|lo_|to_reg)|^has_\\w+_privilege$|^(query|cursor|table|schema|database)_to_xml"_s);
    const QString lower = name.toLower();
    return names.contains(lower) || patterns.match(lower).hasMatch();
}

bool StartsName(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

bool ContinuesName(QChar c)
{
    return StartsName(c) || c.isDigit() || c == u'$';
}

// Reads a statement token by token as PostgreSQL's lexer does, as far as
// telling names from constants and comments needs.
class SqlNameScanner
{
public:
    explicit SqlNameScanner(const QString &sql) : sql_(sql) {}

    // The next name; empty at the end.
    QString nextName()
    {
        while (at_ < sql_.size()) {
            if (startsWith(u"--"))
                skipLine();
            else if (startsWith(u"/*"))
                skipBlockComment();
            else if (sql_[at_] == u'\'')
                skipString(false);
            else if (sql_[at_] == u'"')
                return quotedName();
            else if (sql_[at_] == u'$' && dollarQuote())
                continue;
            else if (StartsName(sql_[at_])) {
                if (QString name = nameOrPrefixedConstant(); !name.isEmpty())
                    return name;
            } else
                ++at_;
        }
        return {};
    }

private:
    bool startsWith(QStringView text) const
    {
        return QStringView(sql_).sliced(at_).startsWith(text, Qt::CaseInsensitive);
    }

    void skipLine()
    {
        const qsizetype end = sql_.indexOf(u'\n', at_);
        at_ = end < 0 ? sql_.size() : end + 1;
    }

    void skipBlockComment() // nested, as PostgreSQL has them
    {
        int depth = 0;
        while (at_ < sql_.size()) {
            if (startsWith(u"/*")) {
                ++depth;
                at_ += 2;
            } else if (startsWith(u"*/")) {
                at_ += 2;
                if (--depth == 0)
                    return;
            } else {
                ++at_;
            }
        }
    }

    // '…' with '' inside; with `escapes` (E'…') a backslash escapes the next character too.
    void skipString(bool escapes)
    {
        // Expects at_ on the opening quote. A backslash that ends the text carries at_ one past
        // the end, so the loops must test with < and not with !=.
        ++at_;
        while (at_ < sql_.size()) {
            const QChar c = sql_[at_++];
            if (escapes && c == u'\\')
                ++at_;
            else if (c == u'\'' && at_ < sql_.size() && sql_[at_] == u'\'')
                ++at_;
            else if (c == u'\'')
                return;
        }
    }

    QString quotedName()
    {
        QString name;
        ++at_;
        while (at_ < sql_.size()) {
            const QChar c = sql_[at_++];
            if (c != u'"')
                name += c;
            else if (at_ < sql_.size() && sql_[at_] == u'"')
                name += sql_[at_++];
            else
                break;
        }
        // An empty result would pass for the end of the statement and hide every name after it, so
        // "" comes back as its two quote characters.
        return name.isEmpty() ? u"\"\""_s : name;
    }

    // Skips a $tag$…$tag$ constant; false (nothing read) when the "$" starts none ($1 is a parameter).
    bool dollarQuote()
    {
        qsizetype end = at_ + 1;
        if (end < sql_.size() && StartsName(sql_[end]))
            while (end < sql_.size() && ContinuesName(sql_[end]) && sql_[end] != u'$')
                ++end;
        if (end >= sql_.size() || sql_[end] != u'$') {
            ++at_;
            return false;
        }
        // The tag keeps both dollar signs, so a $$ inside $a$…$a$ does not close the constant;
        // without a closing tag the rest of the text is skipped.
        const QString tag = sql_.mid(at_, end + 1 - at_);
        const qsizetype close = sql_.indexOf(tag, end + 1);
        at_ = close < 0 ? sql_.size() : close + tag.size();
        return true;
    }

    // A name; empty after the constant that it prefixes (E'…', B'…', X'…',
    // N'…', U&'…'). A U&"…" name, which may spell any other, is refused as it is.
    QString nameOrPrefixedConstant()
    {
        // Must come before the plain name below: were E'a\'b' read as the name E and then an
        // ordinary string, that string would end at the escaped quote.
        const QChar first = sql_[at_].toLower();
        if (at_ + 1 < sql_.size() && sql_[at_ + 1] == u'\'' && QStringView(u"ebxn").contains(first)) {
            ++at_;
            skipString(first == u'e');
            return {};
        }
        if (startsWith(u"u&'")) {
            at_ += 2;
            skipString(false);
            return {};
        }
        // Leaves at_ where it is, so another call would return the same marker again; the caller
        // has to stop at it.
        if (startsWith(u"u&\""))
            return kUnicodeName;
        const qsizetype start = at_;
        while (at_ < sql_.size() && ContinuesName(sql_[at_]))
            ++at_;
        return sql_.mid(start, at_ - start);
    }

    // Held by reference: the statement must outlive the scanner.
    const QString &sql_;
    qsizetype at_ = 0;
};

} // namespace

QString ServerObjectNamed(const QString &sql)
{
    SqlNameScanner scanner(sql);
    for (QString name = scanner.nextName(); !name.isEmpty(); name = scanner.nextName())
        if (name == kUnicodeName || IsServerObject(name))
            return name;
    return {};
}

} // namespace kalvo::server
