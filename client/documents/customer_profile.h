#pragma once
// A customer's profile on a retail document: the header fields that take the
// customer's fields, in the order they are copied. Most keep their name; the
// phone, mobile and birthday change theirs (khdh ← lxphone, khsj ← bp,
// khsr ← Birthday).

#include <QList>
#include <QString>

namespace kalvo::client {

struct ProfileField {
    QString header;
    QString customer;
};

const QList<ProfileField> &CustomerProfileFields();

} // namespace kalvo::client
