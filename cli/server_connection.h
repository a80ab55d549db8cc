#pragma once
// kalvo-cli's way into a server: connect (trusting the certificate first met
// for that address, or only the one named by --trust-cert), choose the
// account set (--set), log in with the password from KALVO_PASSWORD or the
// first line of standard input, and set the business date.

#include "cli/command.h"
#include "platform/remote/client.h"

#include <memory>

namespace kalvo::cli {

// A logged-in connection (a prompt for the password goes to `io.err`); throws remote::RemoteError, or a refusal text as
// RemoteError (Refused) when the login is refused.
std::unique_ptr<remote::Client> ConnectAndLogIn(const GlobalOptions &options, Io &io);

// Tells why ConnectAndLogIn failed (for a changed certificate: both
// fingerprints and the command that accepts the new one) and answers the exit
// code: kExitBusy when the server could not take the login now, else kExitNoServer.
int LoginFailure(const remote::RemoteError &error, const GlobalOptions &options, Io &io);

} // namespace kalvo::cli
