#include "server/session/iglasses.h"

namespace kalvo::server {

IglassesTable &IglassesTable::add(const QList<IglassesMethod> &methods)
{
    for (const IglassesMethod &method : methods)
        methods_.insert(method.name, method);
    return *this;
}

const IglassesMethod *IglassesTable::find(const QString &name) const
{
    const auto it = methods_.constFind(name);
    return it == methods_.constEnd() ? nullptr : &*it;
}

} // namespace kalvo::server
