#pragma once
// A report of a kind computed in code, run as the query window runs it but
// without widgets: the window's state as it opens (category tree, cost
// right), the condition controls started as the panel starts them unless the
// caller names a value, the run, and the grid as text.

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::client {
class HeadlessQueryWindow;
class RemoteData;
class ResultGrid;
} // namespace kalvo::client

namespace kalvo::cli {

// The category tree of the kind and whether `operatorName` sees costs.
void OpenReportWindow(client::HeadlessQueryWindow &window, client::RemoteData &server, const QString &operatorName);

// Every condition control of the kind gets its value: the one named by its
// caption in `named` (an edit's text; "true" or "false" for a box), else its
// start value ("上一次的值" the last value, "当前日期" `workDate`). A checked
// radio button clears the others. Answers what is wrong with `named`, or
// nothing.
std::optional<QString> StartReportConditions(client::HeadlessQueryWindow &window, const QMap<QString, QString> &named,
                                             const QString &workDate);

// What is wrong with the report's period as its conditions now hold it: a
// date control whose text is no day of the calendar ("yyyy-mm-dd"), or
// 起始日期 after 终止日期; nothing when it may run. An empty date is no bound.
std::optional<QString> ReportPeriodRefusal(client::HeadlessQueryWindow &window);

// Runs the report: by class when `byClass` is given (empty: the top level,
// else the class of that path); false when no class has that path.
bool RunReport(client::HeadlessQueryWindow &window, const std::optional<QString> &byClass);

// The captions of the shown columns ("行号" left out) and the cells of the
// written rows below them, tab-separated; a tab, line feed or backslash in a
// cell written as "\t", "\n", "\\".
QStringList ReportLines(const client::ResultGrid &grid);

} // namespace kalvo::cli
