#pragma once
// The by-class walk of the query window, on either condition tab: the
// handler of "按类查询(&T)" and of the two buttons it puts on the action bar,
// "上一层(&U)" and "下一层(&N)". "按类查询(&T)" lists the top classes of the
// kind's class tree; "下一层(&N)" goes down into the class of the current
// row, which at a leaf, on the unclassified row or on a class's own row (its
// text a path with "/") shows the records of that class; "上一层(&U)" goes
// back to the list of the parent. The window disables itself around the
// click and puts the two buttons up; this moves `CurrentClass`, sets the
// mode and the class filter, runs the tab's query and shows the totals.

#include <QString>

namespace kalvo::client {

class QueryContext;
class QueryView;
class ResultGrid;

enum class QueryTab { Common, Custom };

inline const QString kByClassCaption = QStringLiteral("按类查询(&T)");
inline const QString kLevelUpCaption = QStringLiteral("上一层(&U)");
inline const QString kLevelDownCaption = QStringLiteral("下一层(&N)");

// The click of the button captioned `caption` on `tab`; another caption does nothing.
void ByClassButtonClick(QueryContext &context, QueryView &view, QueryTab tab, const QString &caption);

// The column a by-class result carries its class text in: the last whose
// caption contains "类别", column 1 when none does.
int ClassColumn(const ResultGrid &grid);

// The class condition of a drill into class `path` (empty: the records
// without a class) for `kind` on `tab`; empty for a kind that has none.
QString DrillClassFilter(const QString &kind, QueryTab tab, const QString &path);

} // namespace kalvo::client
