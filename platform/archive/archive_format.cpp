/*
 * Turns volume numbers into volume file names and continuation entries, and parses such an entry
 * back, with three digits on each side so that the entry and the file agree.
 */
#include "platform/archive/archive_format.h"

using namespace Qt::StringLiterals;

namespace kalvo::archive {

QString VolumeFileName(const QString &firstVolume, int volume)
{
    if (volume <= 1)
        return firstVolume;
    const QString digits = u"%1"_s.arg(volume, 3, 10, QLatin1Char('0')).right(3);
    const qsizetype dot = firstVolume.lastIndexOf(u'.');
    const qsizetype slash = firstVolume.lastIndexOf(u'/');
    // A dot counts only after the last slash: "/a.b/set" has no extension and gives
    // "/a.b/set.002", while "/a/set.bck" gives "/a/set.002".
    const QString stem = dot > slash ? firstVolume.left(dot) : firstVolume;
    return stem + u'.' + digits;
}

QByteArray ContinuationName(int volume)
{
    return kContinuationPrefix + QByteArray::number(volume).rightJustified(3, '0').right(3);
}

bool IsContinuation(const QByteArray &name)
{
    return name.startsWith(kContinuationPrefix);
}

std::optional<int> ParseContinuation(const QByteArray &name)
{
    // The exact size leaves three characters for the loop, so the number stays within 0 to 999.
    if (name.size() != kContinuationSize || !IsContinuation(name))
        return std::nullopt;
    int volume = 0;
    for (qsizetype i = kContinuationPrefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        volume = volume * 10 + (name[i] - '0');
    }
    return volume;
}

} // namespace kalvo::archive
