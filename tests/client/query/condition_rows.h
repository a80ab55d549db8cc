#pragma once
// Condition rows of a query definition for tests that build a condition
// without a server: a control's row, its id and tag its `ord`.

#include "client/query/query_lookups.h"

namespace kalvo::test {

struct ControlTexts {
    QString content;
    QString etname;
    QString qstring;
};

inline client::ReadsetRow ConditionControl(int ord, const QString &wobject, const QString &cfname,
                                           const QString &efname, const ControlTexts &texts = {})
{
    client::ReadsetRow row;
    row.id = ord;
    row.ord = ord;
    row.wobject = wobject;
    row.cfname = cfname;
    row.efname = efname;
    row.content = texts.content;
    row.etname = texts.etname;
    row.qstring = texts.qstring;
    return row;
}

} // namespace kalvo::test
