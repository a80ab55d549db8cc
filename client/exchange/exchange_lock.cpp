#include "client/exchange/exchange_lock.h"

#include "platform/ui/prompter.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kalvo::client {

ExchangeLock::ExchangeLock(const QString &dataFolder) : file_(QDir(dataFolder).filePath(u"exchange.lock"_s))
{
    // An exchange may run for long: only a holder that has ended leaves a stale lock.
    file_.setStaleLockTime(0);
}

bool ExchangeLock::take()
{
    if (file_.tryLock(0))
        return true;
    ui::ShowMessage(kExchangeBusy);
    return false;
}

} // namespace kalvo::client
