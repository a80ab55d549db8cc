#pragma once
// What the actions read of the result grid: a column by its caption and the
// ids of the listed rows.

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace kalvo::client {

class ResultGrid;

// The last column captioned exactly `caption`; none when there is no such
// column or it is column 0 (the hidden id), which is neither read nor
// written through a caption.
std::optional<int> CaptionColumn(const ResultGrid &grid, QStringView caption);

// The ids in column 0 from row 1 down to the first row without a whole-number id.
QList<qint64> ListedIds(const ResultGrid &grid);

// `ids` as the list of an SQL "in (…)": "3,5,8".
QString IdList(const QList<qint64> &ids);

} // namespace kalvo::client
