#pragma once
// Each logged-in client holds a socket and (on SQLite) a few database files;
// the usual soft limit of 1,024 open files would stop a full server early.

namespace kalvo::process {

// Raises the soft limit of open files to the hard limit.
void RaiseOpenFileLimit();

} // namespace kalvo::process
