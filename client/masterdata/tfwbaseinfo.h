#pragma once
// The record editor "基本信息录入": one master record of any kind (partner,
// goods, store, staff member, subject, case record, payroll row, pick-list
// entry, opening lending) is added, changed or viewed here. Each show reads
// the "主表字段" rows of the entry name and builds one labelled control per
// shown row on a scrolling field panel; the controls edit a typed record of
// the entry's table, and the save hands it to SaveRecord (record_save.h).
//
// Opened through its door `RecordEditor` (client/core/record_doors.h) with
// the entry name, the action ("添加", "修改" or "查看"), the record id, the
// month of a new payroll row and the customer of a new case record (id,
// number and name joined by ":"); it gives back whether "存盘退出(&S)"
// stored the record, the id of the record shown last (0 for a new one not
// stored) and every record stored while it was open, as "存盘继续(&C)"
// stores several.
//
// Keys: Enter walks through the fields, opens the chooser of an empty chosen
// field and, when the walk wraps round to the field of `ord` 1, saves and
// closes; Esc closes without saving. "查看" shows the record inert.

#include "client/masterdata/record_entry.h"
#include "client/masterdata/system_settings.h"
#include "client/shell/form_dialog.h"
#include "client/core/record_doors.h"
#include "client/shell/window_registry.h"
#include "platform/db/row_set.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace kalvo::widgets {
class DatePickerButton;
}

namespace kalvo::client {

class RecordFlow;
class ClientContext;

class TFwbaseinfo : public FormDialog
{
    Q_OBJECT

public:
    TFwbaseinfo(ClientContext &context, const WindowRegistry &windows, QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString EntryName;
    QString EntryAction;
    qint64 RecordId = 0;
    QString PayYear;
    QString PayMonth;
    QString CustomerInfo;
    // Read by the caller after closing.
    bool Saved = false;
    QList<qint64> SavedIds;

    RecordEditor::Result result() const;

    void FormShow() override;
    // Reads the layout rows, prepares the record and builds the controls;
    // false when the record to change or view is gone.
    bool BuildRecordForm();

    void SpeedButton1Click(); // 存盘退出
    void SpeedButton2Click(); // 存盘继续
    void SpeedButton3Click(); // 打印
    void SpeedButton4Click(); // 放弃退出
    void SpeedButton5Click(); // 购买记录
    void SpeedButton6Click(); // 零售开单
    void SpeedButton7Click(); // 积分变化
    void SpeedButton8Click(); // 病历记录
    void SpeedButton9Click(); // 发送短信

    // Handlers of the built controls.
    void FieldEditKeyDown(QWidget &sender);
    void FieldChooseClick(QWidget &sender);
    void ChooseFieldValue(int ord, QWidget *sender);
    void ReferenceEditExit(QLineEdit &edit);
    void FullNameEnter(QLineEdit &edit);
    void CostPriceEnter(QLineEdit &box);
    void LoadPictureClick(QWidget &sender);
    void DeletePictureClick(QWidget &sender);

    // What the handlers and the tests reach.
    RecordEntry &entry() { return entry_; }
    // The first input control of the row of `efname` (letter case ignored); null when none.
    QWidget *fieldControl(QStringView efname) const;
    // The input controls built, one per shown row.
    QList<QWidget *> fieldInputs() const;
    QAbstractButton *button(const QString &name) const { return buttons_.value(name); }
    QLineEdit *costBox() const { return costBox_; }
    QScrollArea *fieldPanel() const { return scroll_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool holdsUnsavedChanges() override;

private:
    // A shown row's controls; the row's `ord` is the tag of each.
    struct FieldControls {
        LayoutRow row;
        QWidget *input = nullptr;
        QToolButton *button = nullptr;
        widgets::DatePickerButton *picker = nullptr;
    };

    void buildBar();
    void placeBar();
    QAbstractButton *addBarButton(const QString &name, const QString &caption);
    void showRecord();
    void clearFields();
    void setButtonStates(bool found);
    void makeInert();

    // Building (tfwbaseinfo_build.cpp).
    bool prepareRecord();
    void layOutFields();
    FieldControls makeControls(const LayoutRow &row, const QRect &place);
    QWidget *makeInput(const LayoutRow &row);
    void makePictureButtons(const LayoutRow &row, const QRect &load, const QRect &remove);
    void makeCostBox(RecordFlow &flow, int lastOrd);
    void showOpeningAmount();
    void bindField(QWidget *input, const LayoutRow &row);
    void showField(const QString &field, const QWidget *except);
    void showRecordValues();
    void showReference(const FieldControls &control);
    void sizeWindow(int fieldsHeight);
    void setFirstFocus();

    // Side actions (tfwbaseinfo_actions.cpp).
    void openCustomerQuery(const QString &queryKind);

    // Fields (tfwbaseinfo_fields.cpp).
    const FieldControls *controlsOf(int ord) const;
    void setFieldText(const FieldControls &control, const QString &text);
    void moveOn(QWidget *from, int steps = 1);
    void saveAtWrap();
    void spellName();
    void chooseCategory(const FieldControls &control);
    void takeDate(const FieldControls &control);
    void chooseRecord(const FieldControls &control);
    void takeChosenRow(const FieldControls &control, const db::Row &chosen);
    bool saveRecord();
    QString recordState() const;

    ClientContext &context_;
    const WindowRegistry &windows_;
    QWidget *panel_;
    QScrollArea *scroll_;
    QWidget *canvas_ = nullptr;
    QHash<QString, QAbstractButton *> buttons_;
    QList<QAbstractButton *> barOrder_;
    QLineEdit *costBox_ = nullptr;
    int buttonTop_ = 0;

    SystemSettings settings_;
    RecordEntry entry_;
    QSet<int> keyClearing_;
    QList<FieldControls> controls_;
    bool inert_ = false;
    QString shownState_; // recordState() as the record was shown
};

} // namespace kalvo::client
