#pragma once
// What the detail window "查询明细" (TFqdetail) shows and asks, as the
// handlers of its buttons and its print see it: the caller's fields and the
// window's state, its grid and cursor, the status bar, the print and chart
// dialogs and nested detail windows over it, and its own build and run. The
// handlers take the client around the window (detail_context.h) beside it.
// The window implements both; tests implement them without widgets.

#include "client/query/chart_settings.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>

namespace kalvo::client {

class PrintTable;
class ResultGrid;

// The caller's fields of a detail window.
struct DetailCall {
    QString DetailKind = {};  // the `readset` rname of its layout rows
    QString DetailWhere = {}; // appended after the table list; empty for kinds read from readtemp
    QString PriceBasis = {};  // 商品分布查询: "成本均价", "进货价", "零售价", "批发价", "调拨价"
    QString GoodsId = {};     // 单仓库上下限设置: the goods whose limits are set
};

struct DetailState : DetailCall {
    bool CanSeeCost = false;
    int ShownWidth = 0;        // the sum of the column widths when the show finished
    QString ConditionValue;    // the last non-empty condition content of the strip
    double DealAmount = 0;     // 应收单据明细查询: "成交金额" of the strip
    QString LastSql;           // the text of the last run
    bool LastRunLocal = false; // the last run read the scratch database
    db::RowSet LastRows;       // the rows of the last run, as read
};

class DetailView
{
public:
    virtual ~DetailView() = default;

    virtual DetailState &state() = 0;
    virtual ResultGrid &grid() = 0; // StringGrid1
    // The grid row of the cursor, from 1.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;

    // The print dialog on the layout `printName` with the rows of `table`.
    virtual bool ShowPrintDialog(const QString &printName, PrintTable &table) = 0;
    // A nested detail window, modal, over this one.
    virtual void OpenDetail(const DetailCall &call) = 0;
    virtual void OpenChart(const ChartSettings &settings) = 0;

    // The texts of the status bar's panels in order; none while the bar is hidden.
    virtual QStringList StatusPanelTexts() const = 0;
    // The grid's columns from the kind's result rows, as the build makes them.
    virtual void BuildResultColumns() = 0;
    virtual void RunDetail() = 0;
    virtual void CloseWindow() = 0;
};

} // namespace kalvo::client
