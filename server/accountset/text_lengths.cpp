/*
 * Loads the length bounds of client-written text columns once from a resource, finds a bound by
 * table and column, and checks new values against it. The refusal built here is also searched for
 * in engine messages, so both wordings must change together.
 */
#include "server/accountset/text_lengths.h"

#include "platform/db/tsv_text.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

QList<TextLength> LoadTextLengths()
{
    QList<TextLength> lengths;
    for (const QStringList &row : db::LoadTsvRows(u":/data/guard/text_lengths.tsv"_s).rows)
        lengths.append({row.value(0).toLower(), row.value(1).toLower(), row.value(2).toInt(), row.value(3)});
    return lengths;
}

} // namespace

const QList<TextLength> &ClientTextLengths()
{
    // Filled on the first call and never changed after, so the pointers TextLengthOf hands out
    // stay valid.
    static const QList<TextLength> lengths = LoadTextLengths();
    return lengths;
}

const TextLength *TextLengthOf(QStringView table, QStringView column)
{
    for (const TextLength &length : ClientTextLengths())
        if (length.table.compare(table, Qt::CaseInsensitive) == 0 &&
            length.column.compare(column, Qt::CaseInsensitive) == 0)
            return &length;
    return nullptr;
}

qsizetype TextCharacters(QStringView text)
{
    // A character beyond U+FFFF takes two UTF-16 units; skipping its low surrogate counts it once,
    // so one such character plus "a" has size 3 but counts 2.
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

bool FitsTextLength(const TextLength &length, QStringView value, QStringView stored)
{
    return TextCharacters(value) <= length.most || value == stored;
}

QString TooLongRefusal(const TextLength &length)
{
    return u"“%1”太长，最多%2个字符，本次操作没有保存。"_s.arg(length.caption).arg(length.most);
}

QString TooLongRefusalIn(const QString &engineMessage)
{
    static const QRegularExpression refusal(u"“[^”]*”太长，最多\\d+个字符，本次操作没有保存。"_s);
    return refusal.match(engineMessage).captured();
}

} // namespace kalvo::server
