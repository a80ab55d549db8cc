#pragma once
// A program the server runs for the length of one call (pg_dump,
// pg_restore) must not outlive the server: killed, the server leaves
// nothing behind that goes on writing its databases.

class QProcess;

namespace kalvo::process {

// Makes the process, once started from this thread, receive SIGKILL when the
// thread ends (with the process or on its own): start and wait for it on one thread.
void EndWithStartingThread(QProcess &child);

} // namespace kalvo::process
