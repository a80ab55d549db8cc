#pragma once
// Runs kalvo-cli in the test process and keeps what it printed.

#include "cli/dispatcher.h"

namespace kalvo::test {

struct CliRun {
    int code;
    QString out, err;
};

inline CliRun RunCli(const QStringList &args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    cli::Io io{o, e};
    const int code = cli::Dispatch(args, io);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace kalvo::test
