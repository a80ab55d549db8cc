#pragma once
// The list window of one kind of master records ("基本信息"): the records
// of the kind in a grid laid out from its `writeset` rows, added and changed
// in the record editor, deleted through the server, searched through the
// shared dialog; for goods one loyalty-point rate for every goods of a
// search. The kind "工资录入" is the payroll of one month, with its own page
// of tool buttons.
//
// Opened through its door `RecordList` (client/core/record_doors.h) with
// the kind, the case records' customer ("id:number:name") and the payroll's
// month; nothing is given back. It opens the record editor (`RecordEditor`)
// and the column chooser (`ColumnSettings`); their buttons stay disabled
// until those are registered. It prints
// the list ("打印(&P)"), envelopes to partners and labels for goods
// (tfbaseinfo_print.cpp), and on the payroll page the salary sheet and slips
// (tfbaseinfo_pay_print.cpp), through the print dialogs.
//
// Keys: Esc closes; Enter or a double click in the grid modifies the
// current row's record.

#include "client/masterdata/list_grid.h"
#include "client/masterdata/list_query.h"
#include "client/shell/form_dialog.h"
#include "client/shell/window_registry.h"

#include <optional>

class QStackedWidget;
class QTableView;
class QToolButton;

namespace kalvo::client {

class ClientContext;

class TFbaseinfo : public FormDialog
{
    Q_OBJECT

public:
    TFbaseinfo(ClientContext &context, const WindowRegistry &windows, QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString BaseKind;
    QString CustomerInfo;
    QString PayYear;
    QString PayMonth;

    // Lays the window out and lists the kind (again after a change of the
    // columns, and on the payroll page after an add or a delete).
    void FormShow() override;
    void SpeedButton1Click(); // add
    void SpeedButton2Click(); // modify; also Enter and a double click in the grid
    void SpeedButton3Click(); // delete
    void SpeedButton4Click(); // column settings
    void SpeedButton5Click(); // print the list
    void SpeedButton7Click(); // envelope or labels
    void PrintEnvelope();
    void PrintLabels();
    void SpeedButton8Click();  // search
    void SpeedButton16Click(); // loyalty-point rate
    void SpeedButton9Click();  // pay: add
    void SpeedButton11Click(); // pay: delete
    void SpeedButton12Click(); // pay: column settings
    void SpeedButton14Click(); // pay: salary sheet
    void SpeedButton15Click(); // pay: salary slips
    void ReloadRow(const QString &id, const QString &action);

    QTableView *grid() const { return view_; }
    const ListGrid &model() const { return grid_; }
    QString currentPage() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListInput input() const;
    void addPage(const QString &name, const QList<QToolButton *> &buttons);
    QToolButton *button(const QString &name, const QString &caption, void (TFbaseinfo::*handler)() = nullptr);
    void setUpButtons();
    void setSize();
    void layOutGrid();
    int currentRow() const;
    void setCurrentRow(int row);
    // Opens the record editor on record `id` (0 adds one); answers the ids of
    // the records it stored, in order ("存盘继续(&C)" stores one after
    // another), none when nothing was saved.
    QList<qint64> edit(const QString &action, qint64 id);
    void prepareSubject(const QString &id);
    bool deleteRecord(int row);
    void deleteRange();
    void openSettings();
    bool convertNumbers(int numberColumn);

    ClientContext &context_;
    const WindowRegistry &windows_;
    QStackedWidget *pages_;
    QTableView *view_;
    ListGrid grid_;
    QHash<QString, QToolButton *> buttons_;
    RecordListLayout layout_;
    // The last goods search, whose goods the loyalty-point rate sets and the labels print.
    std::optional<ListQuery> goodsSearch_;
};

} // namespace kalvo::client
