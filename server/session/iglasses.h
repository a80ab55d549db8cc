#pragma once
// The dispatch table of Iglasses: every method by its exact name. Each area
// of the server lists the handlers of its methods (the session here, the
// writers, the posting engine, the generators …); the server program puts
// them together. Names, argument counts and the login rule come from the
// contract in common/iglasses_contract.h. A call of a name that is not in the
// table, or with another argument count, is refused.

#include "common/iglasses_contract.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

using MethodHandler = QString (*)(Tglasses &session, const QStringList &args);

struct IglassesMethod {
    QString name;
    MethodHandler run = nullptr;
};

// A method as the session serves it.
struct DispatchedMethod {
    const MethodContract *contract = nullptr;
    MethodHandler run = nullptr;
};

class IglassesTable
{
public:
    // Throws std::logic_error for a name that is not in the contract.
    IglassesTable &add(const QList<IglassesMethod> &methods);
    // The method of that exact name, or nullptr.
    const DispatchedMethod *find(const QString &name) const;
    // The methods of the contract that have no handler.
    QStringList unserved() const;

private:
    QHash<QString, DispatchedMethod> methods_;
};

// The methods of the session itself: account sets, login, setparam, closedatabase.
QList<IglassesMethod> SessionMethods();

} // namespace kalvo::server
