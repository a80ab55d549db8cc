#pragma once
// A date as a clerk types it: digits with or without separators
// ("20260215", "2026-2-15", "2026.02.15", "2026/2/15") read as 2026-02-15.

#include <QString>

namespace kalvo::widgets {

enum class DateFault {
    None,      // a date, or nothing typed
    Form,      // not digits of a date
    NoSuchDay, // a year, month and day that name no day ("2026-02-30")
};

struct TypedDate {
    QString text; // yyyy-mm-dd (mm-dd for a month and day alone); with a Form fault the text as typed
    DateFault fault = DateFault::None;
};

// Reads `typed`. With `monthDay` a month and day alone ("0215", "2-15") also
// pass, as mm-dd, for yearly dates such as a birthday.
TypedDate ReadTypedDate(const QString &typed, bool monthDay = false);

// The message that names what is wrong with `date`; empty without a fault.
QString DateFaultMessage(const TypedDate &date, bool monthDay = false);

} // namespace kalvo::widgets
