#pragma once
// The memory of the test process (and so of a server running in it), as
// Linux counts it in /proc/self.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kalvo::test {

// From now on "VmHWM" counts from what the process holds now.
inline void ResetPeakResidentMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A figure of /proc/self/status in MiB: "VmHWM" the most memory this
// process has held since the last reset, "VmRSS" what it holds now.
inline qint64 ResidentMiB(const QByteArray &figure)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(figure + ':'))
            return line.mid(figure.size() + 1).trimmed().split(' ').first().toLongLong() / 1024;
    return -1;
}

} // namespace kalvo::test
