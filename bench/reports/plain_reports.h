#pragma once
// The baselines of the reports whose rows are sums per goods: the plainest
// statement that gives the report's rows on the benchmark's books, one
// grouping statement over the report's own tables and joins (a store joined
// as the report joins it, so that the rows stay the report's on any books),
// with a plain sum per store where the report has a column per store.

#include <QByteArray>
#include <QList>
#include <optional>

namespace kalvo::bench {

// By the report's name in the ratios ("report_sales_distribution" …), with
// the stores' ids in the order of their columns; none for other reports.
std::optional<QByteArray> PlainReportStatement(const char *name, const QList<qint64> &storeIds);

} // namespace kalvo::bench
