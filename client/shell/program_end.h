#pragma once
// Ending the program from a handler: the handler runs to its end, then the
// message loop stops and the windows are destroyed; the closing question of
// the main window is not asked. Code that would start something new after a
// request asks ProgramEndRequested() first.

namespace kalvo::client {

void RequestProgramEnd();
bool ProgramEndRequested();

// For tests: while it lives, requests are recorded but the message loop is
// not stopped. It starts with no request and, when it goes, puts back the
// state it found, so captures nest.
class ProgramEndCapture
{
public:
    ProgramEndCapture();
    ~ProgramEndCapture();
    ProgramEndCapture(const ProgramEndCapture &) = delete;
    ProgramEndCapture &operator=(const ProgramEndCapture &) = delete;

private:
    bool wasCapturing_;
    bool wasRequested_;
};

} // namespace kalvo::client
