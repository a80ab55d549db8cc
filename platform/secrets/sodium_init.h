#pragma once

namespace kalvo::secrets {

// Initialises libsodium once; throws when it cannot be.
void EnsureSodium();

} // namespace kalvo::secrets
