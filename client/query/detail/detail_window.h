#pragma once
// What the detail window "查询明细" (TFqdetail) offers the handlers of its
// buttons and its print: the caller's fields and the window's state, its
// grid and cursor, the server's datasets, the local databases, the windows
// and dialogs it opens, and its own build and run. The window implements it;
// tests implement it without widgets.

#include "client/query/chart_settings.h"
#include "platform/db/row_set.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class ClientDataSet;
class PrintTable;
class RemoteData;
class ResultGrid;
struct LoginState;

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

class DetailWindow
{
public:
    virtual ~DetailWindow() = default;

    virtual DetailState &state() = 0;
    virtual ResultGrid &grid() = 0; // StringGrid1
    // The grid row of the cursor, from 1.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;

    virtual RemoteData &server() = 0;
    // ClientDataSet1 (the result, on DataSetProvider1) and 2 (look-ups and updates).
    virtual ClientDataSet &dataSet(int number) = 0;
    virtual db::Connection &health() = 0;
    virtual db::Connection &scratch() = 0;
    virtual const LoginState &login() const = 0;

    // A registered window ("TFwcheck", "TFwbaseinfo", "TFset") with its fields; its result fields.
    virtual QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) = 0;
    // TFdialog in `mode` with its defaults; its Answers, empty when cancelled.
    virtual QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) = 0;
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
