#pragma once
// Opening a typed door (window_door.h) through any opener of windows by
// their string fields: the context's OpenWindow, or a dialog's or a desk's.
// Needs nothing of the shell, so that logic without widgets opens doors too.

#include "client/shell/window_call.h"

#include <concepts>

namespace kalvo::client {

template <typename Door, typename OpenWindow>
requires std::invocable<const OpenWindow &, const WindowCall &>
typename Door::Result Open(const OpenWindow &open, const typename Door::Args &args)
{
    return Door::resultOf(open(Door::callOf(args)));
}

} // namespace kalvo::client
