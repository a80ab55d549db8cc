#pragma once
// A typed door to a registered window. A door names its window (`kWindow`),
// what it is opened with (`Args`) and what it gives back (`Result`), and is
// the one place that spells both as the registry's string fields, which the
// menu, the navigator and the queued operations still open windows with:
//
//   struct SomeDoor {
//       static const QString kWindow;
//       struct Args { … };
//       struct Result { … };
//       static WindowCall callOf(const Args &args);
//       static Args argsOf(const WindowCall &call);
//       static WindowResult fieldsOf(const Result &result);
//       static Result resultOf(const WindowResult &fields);
//   };
//
// Callers open a door with `Open<SomeDoor>(context, args)`; the window's
// opener registers with `AddDoor<SomeDoor>` and never reads a field by name.

#include "client/shell/client_context.h"
#include "client/core/door_opening.h"
#include "client/shell/window_registry.h"

#include <functional>

namespace kalvo::client {

template <typename Door>
typename Door::Result Open(ClientContext &context, const typename Door::Args &args)
{
    return Door::resultOf(context.OpenWindow(Door::callOf(args)));
}

template <typename Door>
using DoorOpener = std::function<typename Door::Result(ClientContext &context, const typename Door::Args &args)>;

// Registers `open` under the door's window name, or under `window` where one
// window answers to a second name.
template <typename Door>
void AddDoor(WindowRegistry &windows, DoorOpener<Door> open, const QString &window = Door::kWindow)
{
    windows.addWindow(window, [open = std::move(open)](ClientContext &context, const WindowCall &call) {
        return Door::fieldsOf(open(context, Door::argsOf(call)));
    });
}

} // namespace kalvo::client
