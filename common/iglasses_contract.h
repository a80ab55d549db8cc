#pragma once
// The methods the server serves: each name with its arguments, and who may
// call it. The server's dispatch takes its argument counts and its checks of
// the caller from here and kalvo-cli lists them, so the two cannot drift apart.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo {

// Who may call a method. A method whose rights depend on its arguments (the
// kind of record or document it writes) is open to any operator and asks
// those rights itself.
struct MethodAccess {
    enum class Caller {
        Undeclared,  // a method that says nothing is a fault of the contract
        Anyone,      // before the login too
        AnyOperator, // any logged-in operator
        RightHolder, // an operator holding `right`, as the rights template spells it
        SuperUser,   // the super user alone
    };
    Caller caller = Caller::Undeclared;
    QString right;
    QString refusal; // the answer to a caller who may not call it
};

MethodAccess BeforeLogin();
MethodAccess AnyOperator();
// Refused with reply::kNoRight unless another `refusal` is given.
MethodAccess NeedsRight(const QString &right, const QString &refusal = {});
MethodAccess OnlySuperUser(const QString &refusal);

struct MethodContract {
    QString name;
    QStringList arguments; // their names, in order
    MethodAccess access;
};

const QList<MethodContract> &IglassesContract();

// The contract of the method of that exact name, or nullptr.
const MethodContract *FindMethodContract(const QString &name);

} // namespace kalvo
