/*
 * Converts between time_t and packed DOS date-times in the process's local time zone, and reads or
 * sets file modification times in that form. The file functions build on the two converters, and a
 * failed system call or unusable date comes back as nullopt or false.
 */
#include "platform/archive/dos_time.h"

#include <algorithm>
#include <sys/stat.h>

namespace kalvo::archive {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;

qint32 Pack(int year, int month, int day, int hour, int minute, int second)
{
    // 2024-03-05 14:30:10 packs as 44, 3, 5, 14, 30 and 5, which is 0x586573C5. Years from 2044
    // set the top bit, so the signed result is negative.
    const quint32 packed = quint32(year - kFirstYear) << 25 | quint32(month) << 21 | quint32(day) << 16 |
                           quint32(hour) << 11 | quint32(minute) << 5 | quint32(second / 2);
    return static_cast<qint32>(packed);
}

} // namespace

qint32 DosDateTimeFromTime(std::time_t time)
{
    std::tm local{};
    if (!localtime_r(&time, &local) || local.tm_year + 1900 < kFirstYear)
        return Pack(kFirstYear, 1, 1, 0, 0, 0);
    if (local.tm_year + 1900 > kLastYear)
        return Pack(kLastYear, 12, 31, 23, 59, 58);
    // A leap second of 60 would be stored as 30 and rejected on the way back, hence the cap at 59.
    return Pack(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                std::min(local.tm_sec, 59));
}

std::optional<std::time_t> TimeFromDosDateTime(qint32 dosDateTime)
{
    // Unsigned, so that the year shift brings in no sign bits.
    const auto packed = static_cast<quint32>(dosDateTime);
    std::tm local{};
    local.tm_year = int(packed >> 25) + kFirstYear - 1900;
    local.tm_mon = int(packed >> 21 & 0x0F) - 1;
    local.tm_mday = int(packed >> 16 & 0x1F);
    local.tm_hour = int(packed >> 11 & 0x1F);
    local.tm_min = int(packed >> 5 & 0x3F);
    local.tm_sec = int(packed & 0x1F) * 2;
    // Lets mktime work out whether summer time applies.
    local.tm_isdst = -1;
    // mktime would quietly carry such fields over into another date. A packed value of 0 fails
    // here, its month being 0.
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_hour > 23 || local.tm_min > 59 ||
        local.tm_sec > 59)
        return std::nullopt;
    const std::time_t time = std::mktime(&local);
    // As a real moment, -1 lies in 1969, before any year this format holds, so it can only mean
    // failure.
    if (time == std::time_t(-1))
        return std::nullopt;
    return time;
}

std::optional<qint32> FileDosDateTime(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return std::nullopt;
    return DosDateTimeFromTime(status.st_mtim.tv_sec);
}

std::optional<qint32> FileDosDateTime(const char *path)
{
    struct stat status {};
    if (stat(path, &status) != 0)
        return std::nullopt;
    return DosDateTimeFromTime(status.st_mtim.tv_sec);
}

bool SetFileDosDateTime(int fd, qint32 dosDateTime)
{
    const std::optional<std::time_t> time = TimeFromDosDateTime(dosDateTime);
    if (!time)
        return false;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {*time, 0}};
    return futimens(fd, times) == 0;
}

} // namespace kalvo::archive
