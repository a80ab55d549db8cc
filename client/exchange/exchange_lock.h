#pragma once
// One exchange at a time on an installation: the lock file "exchange.lock" in
// the data folder, held from an exchange's clean-up to the end of its run.
// A lock left by a process that has ended is taken over.

#include <QLockFile>
#include <QString>

namespace kalvo::client {

inline const QString kExchangeBusy = QStringLiteral("其他用户正在使用本帐套，请稍后再试。");

class ExchangeLock
{
public:
    explicit ExchangeLock(const QString &dataFolder);
    // False, after the message kExchangeBusy, when another run holds it.
    bool take();

private:
    QLockFile file_;
};

} // namespace kalvo::client
