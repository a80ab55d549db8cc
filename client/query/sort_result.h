#pragma once
// "排序(&V)" and the ranking drills: the order of a kind's result, chosen in
// the kind's sort dialog and kept as the "排序" row of `readset`, so every
// later run of that kind on this machine keeps it; the borrowed-goods and
// order kinds also move their key columns to the front, 经营历程查询 also
// chooses whether reversed documents are listed. The result is run again at
// once and totalled. The clause is made from the kind's table only, never
// from a typed text.

#include <QString>
#include <QStringList>

namespace kalvo::client {

class QueryContext;
class QueryView;

// The dialog modes the sort opens, one or more per kind that can be sorted.
QStringList SortDialogModes();

// Asks the order in the kind's dialog and stores it; false for a kind that
// cannot be sorted or when the dialog was cancelled (nothing stored then).
bool ChooseSortOrder(QueryContext &context, QueryView &view);

// Runs the result again as the kind's sort says (in the window's mode, or its
// report computed in code), then shows its totals.
void RerunSorted(QueryContext &context, QueryView &view);

} // namespace kalvo::client
