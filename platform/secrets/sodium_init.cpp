/*
 * Runs sodium_init() on the first call only; once it has failed, every later call throws too.
 */
#include "platform/secrets/sodium_init.h"

#include <sodium.h>
#include <stdexcept>

namespace kalvo::secrets {

void EnsureSodium()
{
    // sodium_init answers 1 when the library was already initialised, so only a negative result is
    // a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot be initialised");
}

} // namespace kalvo::secrets
