/*
 * Holds one mutex for the process, built on first use.
 */
#include "server/settings/settings_lock.h"

namespace kalvo::server {

QMutex &SettingsLock()
{
    static QMutex lock;
    return lock;
}

} // namespace kalvo::server
