#pragma once
// Where output files go: the folder named by KALVO_OUTPUT_DIR (tests), and
// fresh file names "<name>-<yyyyMMdd-hhmmss>" + suffix, "/" made "_", with
// "-2", "-3" … added while the name is taken.

#include <QString>

namespace kalvo::report {

// The folder of KALVO_OUTPUT_DIR, or empty when unset.
QString OutputDir();

// Creates an empty file of a fresh name in `dir` (so no other run takes it)
// and answers its path; empty when none could be created.
QString ReserveOutputFile(const QString &dir, const QString &name, const QString &suffix);

} // namespace kalvo::report
