#include "client/shell/program_end.h"

#include <QCoreApplication>

namespace kalvo::client {
namespace {

bool g_requested = false;
bool g_capturing = false;

} // namespace

void RequestProgramEnd()
{
    if (g_requested)
        return;
    g_requested = true;
    // Queued, so that the boxes the handler still shows are not closed at once.
    if (!g_capturing && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool ProgramEndRequested()
{
    return g_requested;
}

ProgramEndCapture::ProgramEndCapture() : wasCapturing_(g_capturing), wasRequested_(g_requested)
{
    g_capturing = true;
    g_requested = false;
}

ProgramEndCapture::~ProgramEndCapture()
{
    g_capturing = wasCapturing_;
    g_requested = wasRequested_;
}

} // namespace kalvo::client
