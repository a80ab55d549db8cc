#pragma once
// The document entry window "单据录入": every document kind, order and
// template is entered, edited and viewed here. Each show reads the layout
// rows of the entry name and builds one labelled control per header field
// and one detail grid (two for 拆装/生产单) for the lines; the header is
// edited in a typed record, the lines in the grids as text, and the save
// sends both to the server's writecheckinfo.
//
// The window holds the widgets and their wiring; the document, the header
// controls, the line cells, the choosing, the save and the print are classes
// of their own (client/documents/README.md).
//
// Opened through its door `DocumentEditor` (client/core/document_doors.h)
// with the entry name, the action ("添加", "修改" or "查看"), the document id
// and the presets of a new document ("key=value" items: customerid,
// agentid); it gives back whether a save, audit or reversal stored something,
// the document's id and whether the presets were applied.

#include "client/documents/detail_grid.h"
#include "client/documents/entry_document.h"
#include "client/documents/entry_lines.h"
#include "client/documents/entry_options.h"
#include "client/documents/entry_printing.h"
#include "client/documents/entry_saving.h"
#include "client/documents/header_field_choosing.h"
#include "client/documents/header_fields.h"
#include "client/documents/line_choosing.h"
#include "client/shell/form_dialog.h"
#include "client/shell/typed_record.h"
#include "client/shell/window_registry.h"
#include "common/document_kinds.h"

class QAbstractButton;
class QLineEdit;
class QMenu;
class QScrollArea;
class QStackedWidget;

namespace kalvo::client {

class ClientContext;

class TFwcheck : public FormDialog
{
    Q_OBJECT

public:
    TFwcheck(ClientContext &context, const WindowRegistry &windows, EntryOpening opening, QWidget *parent = nullptr);
    ~TFwcheck() override;

    // The entry name and action shown, and the stored document's id (0 before the first save).
    const QString &entryName() const { return document_.entryName(); }
    const QString &entryAction() const { return document_.action(); }
    qint64 documentId() const { return document_.id(); }
    // Whether a save, audit or reversal stored something.
    bool changed() const { return changed_; }
    // Whether the preset customer and agent were applied.
    bool presetApplied() const { return !document_.presetApplied().isEmpty(); }

    void FormShow() override;

    // The bar buttons. The save under them all: a draft's, or the one an audit makes first.
    bool saveDocument(SaveFor purpose);
    void saveDraft();            // 存入草稿
    void saveAndContinue();      // 存盘继续
    void closeWithoutSaving();   // 放弃退出, 退出
    void auditDocument();        // 审核入帐
    void deleteLine();           // 删除一行, also of the grids' menu
    void showLayoutMenu();       // 设置: the layout menu
    void editHeaderLayout();     // 单据主表设置
    void editLineLayout();       // 单据细表设置
    void showPreviousDocument(); // 上一单据
    void showNextDocument();     // 下一单据
    void reverseDocument();      // 红字反冲
    void enterReceipt();         // 录入收款单
    void printLabels();          // 打印标签
    void printFromEntryPage();   // 打印 of the entry page: save first, print at once, audit after, by the settings
    void printFromViewPage();    // 打印 of the view page
    // Header fields: choosing, and Enter walking through them.
    void chooseFieldValue(int ord, QWidget *asking) { headerChoosing_.chooseFieldValue(ord, asking); }
    void fieldKeyPressed(QWidget &sender, int key);
    void fieldButtonClicked(QWidget &sender);
    // Line cells: Enter, choosing goods or subjects and their prices; the row buttons.
    void cellKeyPressed(DetailGrid &grid, int key) { lineChoosing_.cellKeyPressed(grid, key); }
    void rowButtonClicked(int number) { lineChoosing_.rowButtonClicked(number); }
    void cellEntered(DetailGrid &grid, int column, int row);
    // Completes the line left in `grid`; false when its cell was refused.
    bool leaveGrid(DetailGrid &grid);
    void proposeAmount(QLineEdit &edit);
    void fieldEditFinished(QLineEdit &edit, const LayoutRow &row);

    // What the handlers and the tests reach.
    TypedRecord &header() { return document_.header(); }
    const EntryLayout &layout() const { return document_.layout(); }
    // mystringgrid (0) and, for 拆装/生产单, mystringgrid1 (1); null when absent.
    DetailGrid *grid(int index) const { return lines_.grid(index); }
    // The first input control of the header field `efname`, letter case ignored.
    QWidget *fieldControl(QStringView efname) const { return fields_.inputOf(efname); }
    // The text of a totals label ("hjnumber", "hjmoney", "jfhj" …); empty when absent.
    QString totalText(const QString &label) const { return lines_.totalText(label); }
    bool hasTotal(const QString &label) const { return lines_.hasTotal(label); }
    QAbstractButton *button(const QString &name) const { return buttons_.value(name); }
    QMenu *layoutMenu() const { return layoutMenu_; }
    double discountRate() const { return document_.discountRate(); }

protected:
    void done(int result) override;
    bool holdsUnsavedChanges() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Who audits. The audit button asks once more, marks the window changed
    // on a posting and starts a next document only in cashier mode; the
    // audit after a print asks nothing, marks it changed once the document
    // is saved, and a new document always makes way for the next one.
    enum class AuditStart { Button, AfterPrint };
    // The audit: the right, the button's question, the save, the posting.
    void audit(AuditStart start);

    void buildFixedComponents();
    void buildForm();
    QAbstractButton *addBarButton(QWidget *page, const QString &name, const QString &caption, int left);
    void readSettings();
    void clearBuiltControls();
    void rebuild(const QString &action);
    void finishShow();
    void warnWithoutStore();
    void setViewState();

    // Layout.
    void showChosenValue(const HeaderFields::Control &control);
    void layOutHeader(QPoint &cursor, bool below);
    QWidget *makeInput(const LayoutRow &row, bool below);
    QPoint layOutGridBlock(QPoint cursor, int index);
    void addTotalsLabels(QPoint at, int index);
    void sizeWindow(int bottom);
    void setInitialFocus();

    void followFocus(QWidget *now);
    QString entryState();

    void printDocument(bool entryPage);

    // Auditing, the view page and the layout menu.
    void reloadStored();
    void pageTo(const QString &query);
    void buildLayoutMenu();
    void editLayout(const QString &part);
    void setButtonStates();
    // Enter in the header fields.
    void moveOn(QWidget *from, int steps = 1);
    bool focusPassedHeader() const;

    ClientContext &context_;
    const WindowRegistry &windows_;
    QWidget *panel_;
    QScrollArea *scroll_;
    QWidget *canvas_ = nullptr;
    QStackedWidget *notebook_;
    QHash<QString, QAbstractButton *> buttons_;
    QMenu *layoutMenu_;

    EntryDocument document_;

    HeaderFields fields_;
    EntryLines lines_;
    EntryPrinting printing_;
    EntrySaving saving_;
    EntryOptions options_;
    LineChoosing lineChoosing_;
    HeaderChoosing headerChoosing_;
    QString savedState_; // entryState() as built, loaded or last saved
    bool changed_ = false;
    QMetaObject::Connection focusWatch_;
};

} // namespace kalvo::client
