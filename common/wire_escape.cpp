/*
 * Escapes the separator characters of wire items and restores them, both ways through one table.
 * Text that needs no change is returned as it came.
 */
#include "common/wire_escape.h"

namespace kalvo {
namespace {

// "%" has to be in the table itself: otherwise a typed "%7C" would be sent unchanged and read back
// as "|".
constexpr struct {
    QChar plain;
    char code[3];
} kEscapes[] = {{u'%', "25"}, {u'|', "7C"}, {u'^', "5E"}, {u'=', "3D"}, {u'&', "26"}};

bool NeedsEscape(QChar c)
{
    for (const auto &e : kEscapes)
        if (e.plain == c)
            return true;
    return false;
}

} // namespace

QString EncodeWireItem(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && !NeedsEscape(text.at(i)))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    // Each escape adds two characters, so there is room for four before the text has to grow.
    out.reserve(text.size() + 8);
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        bool escaped = false;
        for (const auto &e : kEscapes) {
            if (e.plain == c) {
                out += u'%';
                out += QLatin1String(e.code, 2);
                escaped = true;
                break;
            }
        }
        if (!escaped)
            out += c;
    }
    return out;
}

QString DecodeWireItem(const QString &text)
{
    if (!text.contains(u'%'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Two characters must follow the "%"; in "5%2" only one does, so it stays as it is.
        if (c == u'%' && i + 2 < text.size()) {
            const QString code = text.mid(i + 1, 2).toUpper();
            bool decoded = false;
            for (const auto &e : kEscapes) {
                if (code == QLatin1String(e.code, 2)) {
                    out += e.plain;
                    // With the loop's own step this passes the whole escape, so a restored "%" is
                    // not read again: "%257C" gives "%7C", not "|".
                    i += 2;
                    decoded = true;
                    break;
                }
            }
            if (decoded)
                continue;
        }
        out += c;
    }
    return out;
}

} // namespace kalvo
