#pragma once
// What a reader of a numeric setting refuses with: the text of the
// db::SettingNotANumber it throws.

#include "platform/db/settings_row.h"

#include <QString>

namespace kalvo::test {

// The refusal's text, or "(read)" when `read` throws none.
template <class Read>
QString SettingRefusal(Read &&read)
{
    try {
        read();
    } catch (const db::SettingNotANumber &refusal) {
        return refusal.text();
    }
    return QStringLiteral("(read)");
}

} // namespace kalvo::test
