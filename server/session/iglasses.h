#pragma once
// The dispatch table of Iglasses: every method by its exact name with its
// argument count. Each area of the server lists its own methods (the session
// here, the writers, the posting engine, the generators …); the server
// program puts them together. A call of a name that is not in the table, or
// with another argument count, is refused.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

struct IglassesMethod {
    QString name;
    int argumentCount = 0;
    bool beforeLogin = false; // served before the operator has logged in
    QString (*run)(Tglasses &session, const QStringList &args) = nullptr;
};

class IglassesTable
{
public:
    IglassesTable &add(const QList<IglassesMethod> &methods);
    // The method of that exact name, or nullptr.
    const IglassesMethod *find(const QString &name) const;

private:
    QHash<QString, IglassesMethod> methods_;
};

// The methods of the session itself: account sets, login, setparam, closedatabase.
QList<IglassesMethod> SessionMethods();

} // namespace kalvo::server
