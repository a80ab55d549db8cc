/*
 * Reads and writes the wire forms of field lists, detail lines, name and value lists and pipe
 * lists. Reading splits at the separators first and decodes the items afterwards; writing encodes
 * first and joins afterwards. In that order a separator character inside a value cannot be taken
 * for a real separator.
 */
#include "common/wire_lists.h"

#include "common/split_text.h"
#include "common/wire_escape.h"

using namespace Qt::StringLiterals;

namespace kalvo {
namespace {

const QString kFieldSeparator = u"|^|"_s;
const QString kNameValueSeparator = u"=^="_s;
const QString kLineSeparator = u"&^&"_s;
const QString kPipe = u"|"_s;

} // namespace

FieldValueList FieldValueList::fromWire(const QString &text)
{
    FieldValueList list;
    for (const QString &item : SplitText(text, kFieldSeparator)) {
        const QStringList parts = SplitText(item, kNameValueSeparator);
        // Skips an item without exactly one "=^=", the empty item included. "a=^=" has two parts
        // and is kept with an empty value.
        if (parts.size() != 2)
            continue;
        list.append(DecodeWireItem(parts[0]), DecodeWireItem(parts[1]));
    }
    return list;
}

QString FieldValueList::toWire() const
{
    QStringList items;
    items.reserve(items_.size());
    for (const FieldValue &item : items_)
        items.append(EncodeWireItem(item.name) + kNameValueSeparator + EncodeWireItem(item.value));
    return items.join(kFieldSeparator);
}

// The first match wins, whatever its case. nullopt means that the name is missing; a field present
// with an empty value gives the empty text, and valueOr then does not use its fallback.
std::optional<QString> FieldValueList::value(QStringView name) const
{
    for (const FieldValue &item : items_)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return item.value;
    return std::nullopt;
}

QString FieldValueList::valueOr(QStringView name, const QString &fallback) const
{
    return value(name).value_or(fallback);
}

void FieldValueList::set(const QString &name, const QString &value)
{
    // Changes the first match in place, keeping its position and the spelling of its name.
    for (FieldValue &item : items_) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0) {
            item.value = value;
            return;
        }
    }
    append(name, value);
}

void FieldValueList::remove(QStringView name)
{
    // Removes all matches, where set changes only the first.
    items_.removeIf([name](const FieldValue &item) { return item.name.compare(name, Qt::CaseInsensitive) == 0; });
}

DetailLineList ReadDetailLineList(const QString &text)
{
    DetailLineList lines;
    // An empty piece between two separators still gives a line, one without fields, so later lines
    // keep their positions.
    for (const QString &line : SplitText(text, kLineSeparator))
        lines.append(FieldValueList::fromWire(line));
    return lines;
}

QString WriteDetailLineList(const DetailLineList &lines)
{
    QStringList texts;
    texts.reserve(lines.size());
    for (const FieldValueList &line : lines)
        texts.append(line.toWire());
    return texts.join(kLineSeparator);
}

NameValueList NameValueList::fromWire(const QString &text)
{
    NameValueList list;
    for (const QString &item : SplitText(text, kPipe)) {
        // Cuts at the first "=" only: "a=b=c" gives the key "a" and the value "b=c". An item
        // without "=" is skipped.
        const qsizetype at = item.indexOf(u'=');
        if (at < 0)
            continue;
        list.append(DecodeWireItem(item.left(at)), DecodeWireItem(item.mid(at + 1)));
    }
    return list;
}

QString NameValueList::toWire() const
{
    QStringList items;
    items.reserve(items_.size());
    for (const NameValue &item : items_)
        items.append(EncodeWireItem(item.key) + u'=' + EncodeWireItem(item.value));
    return items.join(kPipe);
}

std::optional<QString> NameValueList::value(QStringView key) const
{
    for (const NameValue &item : items_)
        if (item.key.compare(key, Qt::CaseInsensitive) == 0)
            return item.value;
    return std::nullopt;
}

QString NameValueList::valueOr(QStringView key, const QString &fallback) const
{
    return value(key).value_or(fallback);
}

QStringList ReadPipeList(const QString &text)
{
    // An empty text gives no items, so a list of one empty item does not come back from the wire;
    // "|" gives two empty ones.
    QStringList items = SplitText(text, kPipe);
    for (QString &item : items)
        item = DecodeWireItem(item);
    return items;
}

QString WritePipeList(const QStringList &items)
{
    QStringList encoded;
    encoded.reserve(items.size());
    for (const QString &item : items)
        encoded.append(EncodeWireItem(item));
    return encoded.join(kPipe);
}

} // namespace kalvo
