#pragma once
// The opening balances window "期初建帐": one opening kind at a time
// (OpeningKind, see opening_kinds.h) as a read-only list, a tool bar made for
// the kind and the kind's totals in the status bar. Every change goes through
// a dialog and `writebegininfo`; the borrowed and lent lines are added and
// changed in the record editor (`RecordEditor`), whose buttons stay disabled
// while it is not registered, and deleted here. "打印(&P)" prints the list
// and its totals (list_print.h).
//
// The stock kind opens as a query without conditions would show it: the
// rows of the account set's one store, ready to be changed, or all stores
// summed where there are several (a store is chosen to change them); its
// change dialog names the goods of the row.
//
// Opened through its door `OpeningList` (client/core/document_doors.h) with
// the opening kind; nothing is read back. Esc closes; a double click or Enter in
// the grid changes the current row. Columns can be widened and moved; their
// widths are written back to the kind's layout rows on closing.

#include "client/documents/opening_lists.h"
#include "client/shell/form_dialog.h"

#include <QHash>

class QHBoxLayout;
class QLabel;
class QTableWidget;
class QToolButton;

namespace kalvo::client {

class ClientContext;
class WindowRegistry;

class TFbegininfo : public FormDialog
{
    Q_OBJECT

public:
    TFbegininfo(ClientContext &context, const WindowRegistry &windows, QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString OpeningKind;

    void FormShow() override;
    void EditOpening();
    void AddOpening();
    void DeleteOpening();
    void ChooseStore();
    void QueryOpening();
    void CloseWindow();
    void PrintOpening();

    QTableWidget *grid() const { return grid_; }
    // The tool button of that caption, or nullptr.
    QToolButton *button(const QString &caption) const;
    QStringList statusTexts() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void BuildGrid();
    using Action = void (TFbegininfo::*)();
    void buildToolBar();
    static Action actionOf(OpeningTool tool);
    bool canRun(OpeningTool tool) const;
    void ShowTotals();
    QList<OpeningField> readFields(bool queried) const;
    void layOut(const QList<OpeningField> &fields);
    void load(const QString &sql, LineFill fill);
    void showStockAtOpening();
    void showStore(const QString &id, const QString &name);
    void showStock(bool cutFields);
    void showLines();
    void showLine(int row);
    void reloadBorrowed();
    void openRecordEditor(const QString &action, const QString &key);
    // Offers the current row's values in the kind's dialog and sends the answers.
    void changeOpening();
    // The line of the current row; nullptr on a blank row.
    OpeningLine *currentLine();
    qsizetype cellIndex(const QString &caption) const;
    void selectRow(int row);
    void moveDown(int row);
    void writeBackWidths();

    ClientContext &context_;
    const WindowRegistry &windows_;
    const OpeningKindDef *kind_ = nullptr;
    QWidget *toolBar_;
    QTableWidget *grid_;
    QList<QLabel *> panels_;
    QWidget *statusBar_;
    QHBoxLayout *statusPanels_;
    QHash<QString, QToolButton *> buttons_;
    QString table_;
    QStringList captions_; // of the columns from 2 on
    QList<OpeningLine> lines_;
    QString listSql_;
    QString storeId_;
    QString queryConditions_;
    double lastCostPrice_ = 0;
};

} // namespace kalvo::client
