#pragma once
// What a caller gives the chart window "图表": the rows it already holds, the
// field labelling each point, one value field per series and the titles
// (item 0 the chart's, then one per series). The rows stay the caller's; the
// chart only reads them.

#include <QString>
#include <QStringList>

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

struct ChartSettings {
    QString LabelField;
    QStringList ValueFields;
    QStringList Titles;
    int SeriesCount = 0; // 0 draws the title and no series
    const db::RowSet *ChartSource = nullptr;
};

} // namespace kalvo::client
