/*
 * Gives Dispatch the program's arguments and the two standard streams, and answers its exit code
 * once both streams are flushed.
 */
#include "cli/dispatcher.h"
#include "platform/process/memory_tuning.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    kalvo::process::RetainFreedMemory();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    kalvo::cli::Io io{out, err};
    const int code = kalvo::cli::Dispatch(app.arguments().mid(1), io);
    out.flush();
    err.flush();
    return code;
}
