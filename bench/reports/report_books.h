#pragma once
// The books of the reports benchmark, written straight into an account set
// with the audit flags set: four stores, 20,000 goods in two class levels
// with stock in every store, 50 staff, 2,000 customers of whom half wait for
// a follow-up call, twelve months up to the benchmark's
// date of five-line documents of every stock kind in turn with the fields
// their audit writes (stock in and out, amount, margin) and their journal
// rows (the subjects' cumulative amounts summed from them), and 30,000
// sign-ins of 50 operators.

#include <QString>

namespace kalvo::db {
struct ConnectionSettings;
}

namespace kalvo::bench {

inline const QString kReportsFirstDay = QStringLiteral("2025-12-15"); // of the twelve months
inline const QString kReportsYearStart = QStringLiteral("2026-01-01");

struct ReportBookSize {
    int goods = 20000;
    int documents = 40000; // five lines each
    int signIns = 30000;
    int customers = 2000;
};

// Books a tenth of that size, for a quick look.
inline constexpr ReportBookSize kQuickReportBooks{.goods = 2000, .documents = 4000, .signIns = 3000, .customers = 200};

void AddReportBooks(const db::ConnectionSettings &set, const ReportBookSize &size = {});

} // namespace kalvo::bench
