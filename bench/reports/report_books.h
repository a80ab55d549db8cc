#pragma once
// The books of the reports benchmark, written straight into an account set
// with the audit flags set: four stores, 2,000 goods in two class levels
// with stock in every store, 50 staff, twelve months up to the benchmark's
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
    int goods = 2000;
    int documents = 40000; // five lines each
    int signIns = 30000;
};

void AddReportBooks(const db::ConnectionSettings &set, const ReportBookSize &size = {});

} // namespace kalvo::bench
