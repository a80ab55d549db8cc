#pragma once
// The conditions of 迟到早退查询 and their checks: the period, the days off,
// and per boundary of the working day its time and whether a sign-in is
// required there. The checks run in a fixed order and the first failing one
// refuses the run.

#include <QString>
#include <array>

namespace kalvo::client {

// The boundaries in the order they are checked and captioned.
enum AttendanceBoundary { MorningStart, MorningEnd, AfternoonStart, AfternoonEnd, EveningStart, EveningEnd };
inline constexpr int kBoundaryCount = 6;

// "上午上班" …; the conditions are captioned it + "时间" and it + "签到".
QString BoundaryName(int boundary);

struct AttendanceConditions {
    QString from;
    QString to;
    QString daysOff;
    std::array<QString, kBoundaryCount> times;
    std::array<bool, kBoundaryCount> signIns{};
};

// The days of the period less the days off (at least 1), or the message
// that refuses the conditions.
struct WorkingDays {
    int days = 0;
    QString refusal;
};
WorkingDays AttendanceWorkingDays(const AttendanceConditions &conditions);

} // namespace kalvo::client
