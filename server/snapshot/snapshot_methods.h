#pragma once
// backupset: a consistent copy of the caller's account set in the session's
// folder under "../snapshot", for a backup on the server's machine.

#include "server/session/iglasses.h"

namespace kalvo::server {

QList<IglassesMethod> SnapshotMethods();

} // namespace kalvo::server
