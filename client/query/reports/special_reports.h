#pragma once
// The query kinds that are computed in code ("迟到早退查询", "进销存变动表" …):
// "RunSpecialReport" runs the section of the window's kind, and a kind
// without a section does nothing.

#include <QString>
#include <QStringList>

namespace kalvo::client {

class QueryOperations;
class QueryContext;
class QueryView;

// The kinds that have a section, in menu order.
QStringList SpecialReportKinds();

// `mode` is "一般查询" or "按类查询".
void RunSpecialReport(QueryContext &context, QueryView &view, const QString &mode);

// Installs "RunSpecialReport" in the window's operations.
void InstallSpecialReports(QueryOperations &operations);

} // namespace kalvo::client
