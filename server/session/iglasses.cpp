/*
 * Joins handlers to their contract entries by exact name, so that a lookup yields both at once.
 */
#include "server/session/iglasses.h"

#include <stdexcept>

namespace kalvo::server {

IglassesTable &IglassesTable::add(const QList<IglassesMethod> &methods)
{
    for (const IglassesMethod &method : methods) {
        const MethodContract *contract = FindMethodContract(method.name);
        if (!contract)
            throw std::logic_error("a handler of a method outside the contract: " + method.name.toStdString());
        // A name added twice keeps the later handler. The entry stores the contract's pointer,
        // which must stay valid as long as the table.
        methods_.insert(method.name, {contract, method.run});
    }
    return *this;
}

// The pointer leads into the hash, so a later add() may invalidate it.
const DispatchedMethod *IglassesTable::find(const QString &name) const
{
    const auto it = methods_.constFind(name);
    return it == methods_.constEnd() ? nullptr : &*it;
}

QStringList IglassesTable::unserved() const
{
    QStringList names;
    for (const MethodContract &method : IglassesContract())
        if (!methods_.contains(method.name))
            names << method.name;
    return names;
}

} // namespace kalvo::server
