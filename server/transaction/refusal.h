#pragma once
// How the work of a server method ends early. A refusal answers its reply,
// which the user sees; a failure answers the method's failure reply and its
// reason goes to the server's log. Either way the transaction the work runs
// in (RunWrite) is rolled back: nothing of the call remains.

#include <QString>

namespace kalvo::server {

struct Refusal {
    QString reply;
};

struct Failure {
    QString why;
};

[[noreturn]] inline void Refuse(const QString &reply)
{
    throw Refusal{reply};
}

[[noreturn]] inline void Fail(const QString &why)
{
    throw Failure{why};
}

} // namespace kalvo::server
