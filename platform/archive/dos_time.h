#pragma once
// File dates as archives store them: a packed DOS date-time in local time
// (bits 0-4 seconds / 2, 5-10 minutes, 11-15 hours, 16-20 day, 21-24 month,
// 25-31 years since 1980), so a date is kept to the even second.

#include <QtGlobal>
#include <ctime>
#include <optional>

namespace kalvo::archive {

// The DOS date-time of `time` in local time; dates before 1980 or after 2107
// are clamped to the first or last the format holds.
qint32 DosDateTimeFromTime(std::time_t time);

// The moment a DOS date-time names in local time; nullopt for fields out of
// range. An hour skipped by a change to summer time is taken as after it.
std::optional<std::time_t> TimeFromDosDateTime(qint32 dosDateTime);

// The last-write DOS date-time of an open file, or of a file by path.
std::optional<qint32> FileDosDateTime(int fd);
std::optional<qint32> FileDosDateTime(const char *path);

// Sets the last-write time of an open file (its access time is left as it is).
bool SetFileDosDateTime(int fd, qint32 dosDateTime);

} // namespace kalvo::archive
