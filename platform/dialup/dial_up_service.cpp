/*
 * Raises events for the implementations: calling an empty std::function throws, so an event
 * without a handler is dropped here instead.
 */
#include "platform/dialup/dial_up_service.h"

namespace kalvo::dialup {

void DialUpService::reportDialing()
{
    if (OnDialing)
        OnDialing();
}

void DialUpService::reportConnect()
{
    if (OnConnect)
        OnConnect();
}

void DialUpService::reportNotConnected(int code, const QString &text)
{
    if (OnNotConnected)
        OnNotConnected(code, text);
}

void DialUpService::reportError(const QString &text)
{
    if (OnError)
        OnError(text);
}

} // namespace kalvo::dialup
