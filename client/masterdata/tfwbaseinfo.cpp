// The record editor's window: its fixed parts (the field panel and the bar
// of nine buttons), the show that builds the fields for the entry and
// action, the states of the buttons, the save buttons and the keys.

#include "client/masterdata/tfwbaseinfo.h"

#include "client/masterdata/record_editor_rules.h"
#include "client/masterdata/record_flow.h"
#include "client/masterdata/record_kinds.h"
#include "client/masterdata/record_save.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/date_picker_button.h"
#include "platform/widgets/enter_key.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kRetailCustomer = u"零售客户录入"_s;

// The buttons of the bar as designed, left to right: name and caption.
const QList<QPair<QString, QString>> &BarButtons()
{
    // The order here is the order on screen, not that of the numbers in the names: SpeedButton9
    // comes fifth.
    static const QList<QPair<QString, QString>> buttons = {
        {u"SpeedButton1"_s, u"存盘退出(&S)"_s}, {u"SpeedButton2"_s, u"存盘继续(&C)"_s},
        {u"SpeedButton3"_s, u"打印(&P)"_s},     {u"SpeedButton4"_s, u"放弃退出(&Q)"_s},
        {u"SpeedButton9"_s, u"发送短信(&F)"_s}, {u"SpeedButton5"_s, u"购买记录(&J)"_s},
        {u"SpeedButton7"_s, u"积分变化(&X)"_s}, {u"SpeedButton6"_s, u"零售开单(&W)"_s},
        {u"SpeedButton8"_s, u"病历记录(&B)"_s}};
    return buttons;
}

// The five buttons of a retail customer being changed, and the windows they open.
const QList<QPair<QString, QString>> &CustomerButtons()
{
    // An empty window name marks a button that needs no registered window; setButtonStates enables
    // the others only where the registry has theirs.
    static const QList<QPair<QString, QString>> buttons = {{u"SpeedButton9"_s, QString()},
                                                           {u"SpeedButton5"_s, u"TFquery"_s},
                                                           {u"SpeedButton7"_s, u"TFquery"_s},
                                                           {u"SpeedButton6"_s, u"TFwcheck"_s},
                                                           {u"SpeedButton8"_s, u"TFbaseinfo"_s}};
    return buttons;
}

QString CaptionHint(const QString &entryName)
{
    // The leading spaces set the hint apart from the title it is appended to; other kinds get an
    // empty text, which changes nothing.
    if (entryName == kRetailCustomer)
        return u"       【提示：为提高录单速度和方便管理，建议将零售客户按其所属的年月进行分类。】"_s;
    if (IsGoodsKind(entryName))
        return u"       【提示：为提高录单速度和方便管理，建议将商品按其所属的品牌进行分类。】"_s;
    return {};
}

} // namespace

// panel_ is declared before scroll_ and so is built first, as scroll_ takes it for its parent.
// Only the fixed parts are made here; the fields come with each show. The context and the registry
// are kept by reference and must outlive the window.
TFwbaseinfo::TFwbaseinfo(ClientContext &context, const WindowRegistry &windows, QWidget *parent)
    : FormDialog(parent),
      context_(context),
      windows_(windows),
      panel_(new QWidget(this)),
      scroll_(new QScrollArea(panel_))
{
    setObjectName(u"Fwbaseinfo"_s);
    setWindowTitle(u"基本信息录入"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    panel_->setObjectName(u"Panel1"_s);
    scroll_->setObjectName(u"ScrollBox1"_s);
    scroll_->setFocusPolicy(Qt::NoFocus);                          // Enter walks round the fields alone
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the fields flow within its width
    scroll_->move(5, 5);
    buildBar();
}

void TFwbaseinfo::buildBar()
{
    // buttons_ finds a button by name but keeps no order, so barOrder_ holds the sequence for
    // placeBar. The buttons must exist before the handlers below are connected by name.
    for (const auto &[name, caption] : BarButtons())
        barOrder_.append(addBarButton(name, caption));
    const QHash<QString, void (TFwbaseinfo::*)()> clicks = {
        {u"SpeedButton1"_s, &TFwbaseinfo::SpeedButton1Click}, {u"SpeedButton2"_s, &TFwbaseinfo::SpeedButton2Click},
        {u"SpeedButton3"_s, &TFwbaseinfo::SpeedButton3Click}, {u"SpeedButton4"_s, &TFwbaseinfo::SpeedButton4Click},
        {u"SpeedButton5"_s, &TFwbaseinfo::SpeedButton5Click}, {u"SpeedButton6"_s, &TFwbaseinfo::SpeedButton6Click},
        {u"SpeedButton7"_s, &TFwbaseinfo::SpeedButton7Click}, {u"SpeedButton8"_s, &TFwbaseinfo::SpeedButton8Click},
        {u"SpeedButton9"_s, &TFwbaseinfo::SpeedButton9Click}};
    for (auto it = clicks.cbegin(); it != clicks.cend(); ++it) {
        const auto click = it.value();
        connect(buttons_.value(it.key()), &QAbstractButton::clicked, this,
                [this, click] { Guarded([this, click] { (this->*click)(); }); });
    }
}

// The shown buttons of the bar side by side, left to right as designed.
void TFwbaseinfo::placeBar()
{
    // isHidden tells a button's own state even while the window is not yet on screen, when
    // isVisible would be false. A hidden button takes no room: the next one gets the same left.
    // This has to run again whenever buttonTop_ or the visibility of a button changes.
    int left = 5;
    for (QAbstractButton *button : std::as_const(barOrder_)) {
        button->move(left, buttonTop_);
        if (!button->isHidden())
            left += kBarButtonSize.width() + 4;
    }
}

QAbstractButton *TFwbaseinfo::addBarButton(const QString &name, const QString &caption)
{
    auto *button = new QToolButton(panel_);
    button->setObjectName(name);
    button->setText(caption);
    // A click on the bar leaves the focus in the field being edited, and Tab passes the bar by.
    button->setFocusPolicy(Qt::NoFocus);
    button->resize(kBarButtonSize);
    buttons_.insert(name, button);
    return button;
}

RecordEditor::Result TFwbaseinfo::result() const
{
    // After two uses of 存盘继续 and then a cancel, this gives saved false, recordId 0 and two
    // savedIds, because preparing the next new record resets RecordId.
    return {.saved = Saved, .recordId = RecordId, .savedIds = SavedIds};
}

void TFwbaseinfo::FormShow()
{
    showRecord();
}

void TFwbaseinfo::showRecord()
{
    // The settings and the font must be in place before BuildRecordForm: a new record is prepared
    // with the settings, and the labels are measured in the font.
    settings_ = SystemSettings::Read(context_.data());
    QFont font = scroll_->font();
    if (settings_.on(u"其它配置"_s, u"操作界面使用大字体"_s))
        font.setPointSize(12);
    scroll_->setFont(font);
    // 存盘继续 reuses the entry, so the figures of the record before must not reach the next cost box.
    entry_.oldQuantity = 0;
    entry_.oldAmount = 0;
    const bool found = BuildRecordForm();
    // BuildRecordForm sets the title anew each time, so the hint is appended after it and does not
    // pile up from record to record.
    if (EntryAction != u"查看")
        setWindowTitle(windowTitle() + CaptionHint(EntryName));
    setButtonStates(found);
    if (EntryAction == u"查看")
        makeInert();
    if (!found)
        ui::ShowMessage(u"本条数据已被别的用户删除。"_s);
    // Taken last, so that values filled in while building do not count as the user's changes.
    shownState_ = recordState();
}

// What a save would store: the record buffer and the cost price box.
QString TFwbaseinfo::recordState() const
{
    // The cost box is not bound to a column of the record, so its text is added separately.
    return entry_.record.pack().toWire() + u'\n' + (costBox_ ? costBox_->text() : QString());
}

bool TFwbaseinfo::holdsUnsavedChanges()
{
    // The comparison is by content: a field typed over and then put back counts as unchanged.
    // There is no canvas when the record was gone.
    return canvas_ && !inert_ && recordState() != shownState_;
}

void TFwbaseinfo::setButtonStates(bool found)
{
    // With the record gone, only SpeedButton4, which is not touched here, stays enabled. A changed
    // record can be saved and closed, but 存盘继续 is left to new records, since it goes on to another
    // one.
    const bool changing = EntryAction == u"修改", viewing = EntryAction == u"查看";
    buttons_[u"SpeedButton1"_s]->setEnabled(found && !viewing);
    buttons_[u"SpeedButton2"_s]->setEnabled(found && !viewing && !changing);
    buttons_[u"SpeedButton3"_s]->setEnabled(found && RecordPrintAllowed(EntryName, entry_.tableName));
    const bool customer = EntryName == kRetailCustomer && changing;
    for (const auto &[name, window] : CustomerButtons()) {
        buttons_[name]->setVisible(customer);
        buttons_[name]->setEnabled(found && (window.isEmpty() || windows_.hasWindow(window)));
    }
    placeBar();
}

// A viewed record takes no input: edits, pick lists and date pickers are
// disabled, memos read-only; the handlers of the rest do nothing.
void TFwbaseinfo::makeInert()
{
    // Set before the canvas test, so the handlers stay quiet even when no fields were built.
    inert_ = true;
    if (!canvas_)
        return;
    for (QLineEdit *edit : canvas_->findChildren<QLineEdit *>())
        edit->setEnabled(false);
    for (QComboBox *combo : canvas_->findChildren<QComboBox *>())
        combo->setEnabled(false);
    // Read-only instead of disabled, so a long text can still be scrolled and copied.
    for (QPlainTextEdit *memo : canvas_->findChildren<QPlainTextEdit *>())
        memo->setReadOnly(true);
    for (const FieldControls &control : std::as_const(controls_))
        if (control.picker)
            control.picker->setEnabled(false);
}

void TFwbaseinfo::clearFields()
{
    // Moves the focus off the field first, so that its FocusOut is handled while the controls
    // still exist. controls_ and costBox_ point into the canvas and are emptied before it goes.
    // takeWidget gives up ownership, hence the delete.
    scroll_->setFocus();
    controls_.clear();
    costBox_ = nullptr;
    delete scroll_->takeWidget();
    canvas_ = nullptr;
}

bool TFwbaseinfo::saveRecord()
{
    if (!canvas_ || inert_)
        return false;
    const SaveOutcome outcome = SaveRecord(entry_, costBox_ ? costBox_->text() : QString(), context_.data(),
                                           [](const QString &question) { return ui::AskYesNo(question); });
    if (!outcome.saved)
        showRecordValues(); // the checks may have filled a default category
    if (!outcome.message.isEmpty())
        ui::ShowMessage(outcome.message);
    if (outcome.saved) {
        // For a new record RecordId was 0 until now; the caller learns the stored id from here.
        RecordId = entry_.recordId;
        SavedIds.append(RecordId);
        return true;
    }
    // The cost box is tested on its own because it is not in controls_. An ord without a control
    // leaves the focus where it is.
    if (outcome.focusCost && costBox_)
        costBox_->setFocus();
    else if (const FieldControls *control = controlsOf(outcome.focusOrd))
        control->input->setFocus();
    return false;
}

void TFwbaseinfo::SpeedButton1Click()
{
    if (!saveRecord())
        return;
    // 存盘继续 stores records too but leaves this flag as it is.
    Saved = true;
    accept();
}

void TFwbaseinfo::SpeedButton2Click()
{
    if (!saveRecord())
        return;
    // The old controls must go first: building appends to controls_ and makes a new canvas.
    clearFields();
    showRecord();
}

void TFwbaseinfo::SpeedButton4Click()
{
    reject();
}

bool TFwbaseinfo::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (!widgets::IsEnterKey(key))
            return false;
        if (!inert_)
            Guarded([this, widget] { FieldEditKeyDown(*widget); });
        // Enter is consumed for a viewed record as well, so it does not reach the dialog's default
        // handling.
        return true;
    }
    // Focus changes matter for line edits alone. The two marks read below are set in makeInput,
    // and an edit without a mark reads as false. Returning false afterwards lets the edit handle
    // the event itself.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (inert_ || !edit)
        return false;
    if (event->type() == QEvent::FocusIn && edit == costBox_)
        Guarded([this, edit] { CostPriceEnter(*edit); });
    else if (event->type() == QEvent::FocusIn && edit->property("fullName").toBool())
        Guarded([this, edit] { FullNameEnter(*edit); });
    else if (event->type() == QEvent::FocusOut && edit->property("reference").toBool())
        Guarded([this, edit] { ReferenceEditExit(*edit); });
    return false;
}

} // namespace kalvo::client
