#pragma once
// Opening a typed door (window_door.h) through any opener of windows by
// their string fields: a function of the call (the context's OpenWindow, or a
// dialog's), or a desk whose OpenWindow takes the window and its fields (the
// query and detail windows'). Needs nothing of the shell, so that logic
// without widgets opens doors too.

#include "client/core/window_call.h"

#include <concepts>

namespace kalvo::client {

template <typename Door, typename OpenWindow>
requires std::invocable<const OpenWindow &, const WindowCall &>
typename Door::Result Open(const OpenWindow &open, const typename Door::Args &args)
{
    return Door::resultOf(open(Door::callOf(args)));
}

template <typename Door, typename Desk>
requires requires(Desk &desk, const WindowCall &call)
{
    desk.OpenWindow(call.window, call.fields);
}
typename Door::Result Open(Desk &desk, const typename Door::Args &args)
{
    const WindowCall call = Door::callOf(args);
    return Door::resultOf(desk.OpenWindow(call.window, call.fields));
}

} // namespace kalvo::client
