#pragma once
// The methods the server serves: each name with its arguments, and whether it
// is served before the login. The server's dispatch takes its argument counts
// from here and kalvo-cli lists them, so the two cannot drift apart.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo {

struct MethodContract {
    QString name;
    QStringList arguments; // their names, in order
    bool beforeLogin = false;
};

const QList<MethodContract> &IglassesContract();

// The contract of the method of that exact name, or nullptr.
const MethodContract *FindMethodContract(const QString &name);

} // namespace kalvo
