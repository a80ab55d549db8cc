/*
 * Builds the table that pairs a document's header fields with the customer fields they are filled
 * from. It is built once, on the first request, and its order is the copying order.
 */
#include "client/documents/customer_profile.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QList<ProfileField> ProfileFields()
{
    QList<ProfileField> fields;
    const auto same = [&fields](const QString &name) { fields.append({name, name}); };
    // Both bounds are included, so this run gives fourteen fields, ABC72 to ABC85.
    for (int n = 72; n <= 85; ++n)
        same(u"ABC%1"_s.arg(n));
    for (const QString &name : {u"radd"_s, u"lpjgd"_s, u"rpjgd"_s, u"ztj"_s, u"yt"_s})
        same(name);
    for (int n = 142; n <= 145; ++n)
        same(u"ABC%1"_s.arg(n));
    fields.append({u"khdh"_s, u"lxphone"_s});
    fields.append({u"khsj"_s, u"bp"_s});
    fields.append({u"khsr"_s, u"Birthday"_s});
    fields.append({u"fcrq"_s, u"fcrq"_s});
    return fields;
}

} // namespace

const QList<ProfileField> &CustomerProfileFields()
{
    // Callers share this one list, and the reference stays valid until the program ends.
    static const QList<ProfileField> fields = ProfileFields();
    return fields;
}

} // namespace kalvo::client
