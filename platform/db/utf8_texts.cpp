/*
 * Converts a text once for its character buffer; a miss or a changed length stores a fresh
 * conversion.
 */
#include "platform/db/utf8_texts.h"

namespace kalvo::db {

const QByteArray &Utf8Texts::utf8(const QString &text)
{
    auto it = texts_.find(text.constData());
    if (it == texts_.end() || it->text.size() != text.size())
        it = texts_.insert(text.constData(), Held{text, text.toUtf8()});
    return it->utf8;
}

} // namespace kalvo::db
