#pragma once
// The state of the query window that its runs, and the reports, drill-downs
// and actions that work inside it, read and set. The names are the window's
// own; the window starts with every field zero, empty or as given here.

#include "client/core/class_tree.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::client {

inline const QString kCommonQueryMode = QStringLiteral("常用一般查询");
inline const QString kCommonByClassMode = QStringLiteral("常用按类查询");
inline const QString kCustomQueryMode = QStringLiteral("自定义一般查询");
inline const QString kCustomByClassMode = QStringLiteral("自定义按类查询");
// The mode argument of a run.
inline const QString kPlainRun = QStringLiteral("一般查询");
inline const QString kByClassRun = QStringLiteral("按类查询");

struct QueryState {
    QString QueryKind;
    QString QueryPreset;
    int ShownColumnWidth = 0;           // sum of the column widths after show
    bool ShowReversed = true;           // false: 经营历程查询 leaves reversed documents out
    kalvo::client::ClassTree ClassTree; // the kind's category tree
    qsizetype CurrentClass = -1;        // index into ClassTree.nodes; -1 the top level
    QString CurrentSql;                 // the last run's text before grouping and ordering
    QString LargeFont;                  // "true" with the large-font setting
    QString ClassFilter;                // class condition added to the query text
    QString QueryMode;                  // kCommonQueryMode …
    QString PriceBasis;                 // "成本均价", "进货价", "零售价", "调拨价"
    QString CommissionTask;
    QString CommissionRate;
    int FillRow = 0; // next grid row to write
    bool CanSeeCost = false;
    bool ShowZeroBalances = true;
    // Items of a `userinfo` id, "=" and a count, filled by the attendance report.
    QStringList MorningLateCounts;
    QStringList MorningEarlyCounts;
    QStringList AfternoonLateCounts;
    QStringList AfternoonEarlyCounts;
    QStringList EveningLateCounts;
    QStringList EveningEarlyCounts;
    QStringList AbsenceCounts;
    QString AttendanceDateFrom; // period of the last attendance report
    QString AttendanceDateTo;
    // The rows of a local copy ("spxscx", the months of 销售月报查询) that the
    // next grid fill reads instead of ClientDataSet1; emptied after it.
    std::optional<db::RowSet> LocalRows;
};

} // namespace kalvo::client
