#pragma once
// The one process-wide lock around what the whole server shares: the settings
// database "health" and the server's own settings. Held only for that use,
// never while a message is shown.

#include <QMutex>

namespace kalvo::server {

QMutex &SettingsLock();

} // namespace kalvo::server
