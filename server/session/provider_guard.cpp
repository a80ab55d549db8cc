/*
 * Breaks SQL text into lower-case words and judges from them whether a statement may run as a read
 * or as a write. RefusalOf takes the words and the statement count from one pass of SqlWords and
 * answers with the text of the first test that fails. Literals and comments give no words, while a
 * quoted name gives its content, so a name is found however it is quoted. Nothing is kept from one
 * call to the next.
 */
#include "server/session/provider_guard.h"

namespace kalvo::server {
namespace {

// Kept in lower case because RefusalOf looks it up with a case-sensitive contains among words that
// SqlWords has lowered.
const QString kPasswordColumn = QStringLiteral("f_password");

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Skips a quoted run starting at `i` (the opening quote); doubled quotes stay inside.
qsizetype SkipQuoted(const QString &sql, qsizetype i, QChar quote, QString *content)
{
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != quote) {
            if (content)
                *content += sql[i];
            continue;
        }
        // A doubled quote is one character of the content. In 'a''b' from index 0, the pair at 2
        // and 3 is stepped over and the result is 6, just past the closing quote.
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            if (content)
                *content += quote;
            ++i;
            continue;
        }
        return i + 1;
    }
    // Without a closing quote the run takes the rest of the text, and the caller's loop ends.
    return i;
}

// A PostgreSQL dollar-quoted literal ($$…$$ or $tag$…$tag$) starting at `i`, or -1.
qsizetype SkipDollarQuoted(const QString &sql, qsizetype i)
{
    qsizetype end = i + 1;
    while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_'))
        ++end;
    // A parameter such as $1 ends up here: no second $ follows the tag characters, so SqlWords
    // reads it as a word instead.
    if (end >= sql.size() || sql[end] != u'$')
        return -1;
    const QString tag = sql.mid(i, end - i + 1);
    const qsizetype close = sql.indexOf(tag, end + 1);
    return close < 0 ? sql.size() : close + tag.size();
}

} // namespace

QStringList SqlWords(const QString &sql, int *statements)
{
    QStringList words;
    int count = 0;
    bool pending = false; // something of a statement seen since the last ";"
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == u';') {
            // Empty pieces do not count: "SELECT 1;;" gives 1. A last statement without ";" is
            // counted after the loop.
            if (pending)
                ++count;
            pending = false;
            ++i;
        } else if (c == u'\'') {
            pending = true;
            i = SkipQuoted(sql, i, c, nullptr);
        } else if (c == u'"' || c == u'`' || c == u'[') {
            pending = true;
            QString name;
            i = c == u'[' ? SkipQuoted(sql, i, u']', &name) : SkipQuoted(sql, i, c, &name);
            words << name.toLower();
        } else if (c == u'$' && SkipDollarQuoted(sql, i) >= 0) {
            // This branch has to come before the word branch, because IsWordChar accepts $ as
            // well.
            pending = true;
            i = SkipDollarQuoted(sql, i);
        } else if (IsWordChar(c)) {
            pending = true;
            const qsizetype start = i;
            while (i < sql.size() && IsWordChar(sql[i]))
                ++i;
            words << sql.mid(start, i - start).toLower();
        } else {
            // A sign gives no word but still makes the piece a statement, so "SELECT 1; (" counts
            // as two.
            pending = true;
            ++i;
        }
    }
    if (pending)
        ++count;
    if (statements)
        *statements = count;
    return words;
}

bool IsProtectedTable(const QString &table)
{
    const QString name = table.toLower();
    return name == QLatin1String("userright") || name == QLatin1String("rightinfo");
}

bool IsPasswordColumn(const QString &column)
{
    return column.compare(kPasswordColumn, Qt::CaseInsensitive) == 0;
}

QString RefusalOf(const QString &sql, SqlUse use)
{
    int statements = 0;
    const QStringList words = SqlWords(sql, &statements);
    // The test for no words also protects words.first() below: a lone literal is one statement
    // without any word.
    if (statements != 1 || words.isEmpty())
        return QStringLiteral("只能执行一条SQL语句。");
    if (words.contains(kPasswordColumn))
        return QStringLiteral("不能读取或修改用户密码。");
    const QString first = words.first();
    if (use == SqlUse::Read) {
        if (first != QLatin1String("select") || words.contains(QStringLiteral("into")))
            return QStringLiteral("数据集只能执行查询语句。");
        return {};
    }
    if (first != QLatin1String("insert") && first != QLatin1String("update") && first != QLatin1String("delete"))
        return QStringLiteral("数据集只能执行插入、修改和删除语句。");
    // Every word is compared, not just the target table, so a column or alias of the same name is
    // refused too.
    for (const QString &word : words)
        if (IsProtectedTable(word))
            return QStringLiteral("用户权限只能由系统管理功能修改。");
    return {};
}

} // namespace kalvo::server
