/*
 * Carries the shared part of the export windows: it builds their option controls, keeps the
 * options in the settings and runs the export. Controls are registered by name as they are
 * created, and the form's tables refer to them by those names. Showing the window restores the
 * options and closing it stores them. An export takes the lock, empties the out folder, notes the
 * counters, lets the server stage its files, packs them and only then moves the markers, so a
 * failed run leaves the markers as they were.
 */
#include "client/exchange/export_frame.h"

#include "client/exchange/dial_up_notes.h"
#include "client/exchange/dial_up_panel.h"
#include "client/exchange/exchange_folders.h"
#include "client/exchange/exchange_lock.h"
#include "client/shell/busy_window.h"
#include "client/shell/client_backup_file.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/shell/flat_look.h"
#include "client/core/help_contexts.h"
#include "client/shell/tfmyhint.h"
#include "common/replies.h"
#include "platform/archive/replacing_backup.h"
#include "platform/help/context_help.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/date_picker_button.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kArchiveFolderRow = u"导出目录"_s;
// Any row found stops the export. Documents whose djtype contains 模板 or 订单 are left out and so do
// not hold it up.
const QString kUnauditedSql = u"select id from maincheck where ifcheck='false'"
                              u" and djtype not like '%模板%' and djtype not like '%订单%'"_s;

} // namespace

// Label2 and the two buttons start without a parent; layOut puts them into the window's layout,
// which makes them its children.
ExportFrame::ExportFrame(ClientContext &context, const ExportForm &form, std::unique_ptr<dialup::DialUpService> dialUp,
                         QWidget *parent)
    : FormDialog(parent),
      context_(context),
      form_(form),
      settings_(context.data(), form.mkey),
      Label2(new QLabel),
      dialUp_(std::move(dialUp)),
      exportButton_(TextButton(u"SpeedButton4"_s, u"导出数据(&O)"_s, QSize(90, 25))),
      quitButton_(TextButton(u"SpeedButton5"_s, u"退出(&Q)"_s, QSize(90, 25)))
{
    // Drops the leading letter: "TFfdtozb" becomes "Ffdtozb".
    setObjectName(form.window.mid(1));
    setWindowTitle(form.caption);
    help::SetHelpContext(this, kHelpExchange);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(form.size);
    Label2->setObjectName(u"Label2"_s);
    Label2->setStyleSheet(u"color: blue"_s);
    connect(exportButton_, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButton4Click(); }); });
    connect(quitButton_, &QToolButton::clicked, this, &QDialog::reject);
}

// The name is the key for checks and restoreOptions, so it must be unique in the window; a second
// control of the same name would replace the first in buttons_.
QCheckBox *ExportFrame::addCheckBox(const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    buttons_.insert(name, box);
    return box;
}

QRadioButton *ExportFrame::addRadioButton(const QString &name, const QString &caption, bool checked)
{
    auto *radio = new QRadioButton(caption);
    radio->setObjectName(name);
    radio->setChecked(checked);
    buttons_.insert(name, radio);
    return radio;
}

// Builds the two date fields of a period and ties their enabled state to the `period` button.
// Every button of the group is connected, because choosing another one must disable the fields.
QWidget *ExportFrame::addPeriod(const QList<QRadioButton *> &group, QRadioButton *period, const QString &from,
                                const QString &to, const QString &fromPicker, const QString &toPicker)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    Period follower{period, {}};
    for (const auto &[editName, pickerName] : {std::pair{from, fromPicker}, std::pair{to, toPicker}}) {
        auto *edit = new QLineEdit;
        edit->setObjectName(editName);
        auto *picker = new widgets::DatePickerButton;
        picker->setObjectName(pickerName);
        picker->pairWith(edit);
        // True only on the second pass, so the word stands between the two fields.
        if (!line->isEmpty())
            line->addWidget(new QLabel(u"至"_s));
        line->addWidget(edit);
        line->addWidget(picker);
        edits_.insert(editName, edit);
        follower.controls << edit << picker;
    }
    line->addStretch();
    periods_.append(follower);
    for (QRadioButton *radio : group)
        connect(radio, &QRadioButton::clicked, this, [this] { followPeriods(); });
    followPeriods();
    return row;
}

// Takes up two grid lines, `line` for the choices and the next one for the period. The names of
// the edits are passed in because they differ between windows.
void ExportFrame::addCaseRecords(QGridLayout &grid, int line, const QString &from, const QString &to)
{
    const QList<QRadioButton *> group{addRadioButton(u"RadioButton12"_s, u"全部病历"_s, true),
                                      addRadioButton(u"RadioButton13"_s, u"新增病历"_s),
                                      addRadioButton(u"RadioButton14"_s, u"一段时期内的病历"_s)};
    grid.addWidget(addCheckBox(u"CheckBox6"_s, u"客户病历"_s), line, 0);
    grid.addWidget(RadioRow(group), line, 1);
    grid.addWidget(addPeriod(group, group.last(), from, to, u"DateTimePicker3"_s, u"DateTimePicker4"_s), line + 1, 1);
}

QGroupBox *ExportFrame::addDocumentsBox(const QString &fresh, const QString &all, const QString &period)
{
    auto *box = new QGroupBox(u"请选择需要导出哪些业务单据"_s);
    box->setObjectName(u"GroupBox2"_s);
    const QList<QRadioButton *> group{addRadioButton(fresh, u"上次导出数据后新增加的业务单据"_s, true),
                                      addRadioButton(all, u"全部业务单据"_s),
                                      addRadioButton(period, u"一段时期内的业务单据"_s)};
    auto *column = new QVBoxLayout(box);
    for (QRadioButton *radio : group)
        column->addWidget(radio);
    column->addWidget(
        addPeriod(group, group.last(), u"Edit1"_s, u"Edit2"_s, u"DateTimePicker1"_s, u"DateTimePicker2"_s));
    return box;
}

// Radio buttons exclude each other among the children of one parent, so the row's own widget keeps
// its group apart from others in the same box.
QWidget *ExportFrame::RadioRow(const QList<QRadioButton *> &radios)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *radio : radios)
        line->addWidget(radio);
    line->addStretch();
    return row;
}

// Call it once, after the option controls are made. The dial-up panel writes to Label2, which this
// layout places further down.
void ExportFrame::layOut(QGroupBox *options, QGroupBox *documents, QLayout *extra)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportButton_);
    buttons->addSpacing(20);
    buttons->addWidget(quitButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new DialUpPanel(*dialUp_, *Label2, DialUpNotesOf(form_.window).connected));
    layout->addWidget(options);
    layout->addWidget(documents);
    if (extra)
        layout->addLayout(extra);
    layout->addWidget(Label2);
    layout->addStretch();
    layout->addLayout(buttons);
}

void ExportFrame::followPeriods()
{
    for (const Period &follower : std::as_const(periods_))
        for (QWidget *control : follower.controls)
            control->setEnabled(follower.period->isChecked());
}

// A snapshot: the server's argument and the markers of a run are both worked out from one such
// copy, so later clicks cannot make them disagree.
ExportChecks ExportFrame::checks() const
{
    ExportChecks checks;
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        checks.checked.insert(it.key(), it.value()->isChecked());
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        checks.texts.insert(it.key(), it.value()->text());
    return checks;
}

// The date fields start from the login's work date at each showing; only buttons are restored from
// the settings.
void ExportFrame::FormShow()
{
    Label2->setText(DialUpNotesOf(form_.window).opening);
    const QString workDate = context_.login().WorkDate;
    for (QLineEdit *edit : std::as_const(edits_))
        edit->setText(workDate);
    restoreOptions();
}

void ExportFrame::restoreOptions()
{
    settings_.read();
    const QStringList controls =
        RestoredControls(form_.rows, [this](const QString &name) { return settings_.value(name); });
    // Buttons are only switched on here. Checking a radio button clears its neighbours, a check
    // box not named keeps its state, and a name without a button is skipped.
    for (const QString &control : controls)
        if (QAbstractButton *button = buttons_.value(control))
            button->setChecked(true);
    // setChecked does not emit clicked, so the period fields have to be brought into line by hand.
    followPeriods();
}

void ExportFrame::storeOptions()
{
    // Starts from fresh rows, which also drops anything staged but not applied.
    settings_.read();
    for (const auto &[name, value] : OptionRowValues(form_.rows, checks()))
        settings_.stage(name, value);
    settings_.apply();
}

// The quit button's reject ends up here too, so the options are stored however the dialog
// finishes.
void ExportFrame::done(int result)
{
    Guarded([this] { storeOptions(); });
    FormDialog::done(result);
}

// The checks run in order and the first that fails ends the click; cancelling the file dialog does
// so without a message.
void ExportFrame::SpeedButton4Click()
{
    if (!context_.SharesServerFolder())
        return;
    if (!context_.data().open(DataSetProvider1, kUnauditedSql).isEmpty()) {
        ui::ShowMessage(kUnauditedDocuments);
        return;
    }
    if (!readyToExport())
        return;
    const QString archive = chooseArchive();
    if (archive.isEmpty())
        return;
    // Relies on the read in chooseArchive. The folder is remembered before the export runs, so it
    // is kept even when the export fails.
    settings_.stage(kArchiveFolderRow, QFileInfo(archive).absolutePath());
    settings_.apply();
    exportInto(archive);
}

QString ExportFrame::chooseArchive()
{
    settings_.read();
    const QString folder = settings_.value(kArchiveFolderRow).value_or(QString());
    const QString proposed = proposedName() + context_.login().WorkDate + u".bck"_s;
    QString archive = ui::CurrentPrompter().saveFileName(
        form_.caption, folder.isEmpty() ? proposed : QDir(folder).filePath(proposed), u"(*.bck)"_s);
    // Only a name without any suffix is completed: "branch" becomes "branch.bck", while
    // "branch.old" stays as typed.
    if (!archive.isEmpty() && QFileInfo(archive).suffix().isEmpty())
        archive += u".bck"_s;
    return archive;
}

void ExportFrame::exportInto(const QString &archive)
{
    const QString dataFolder = context_.dataFolder();
    // Held until this function returns, by whichever path.
    ExchangeLock lock(dataFolder);
    if (!lock.take())
        return;
    const BusyWindow busy(*this);
    const QString outFolder = ExchangeOutFolder(dataFolder);
    // Leftovers of an earlier run would otherwise be packed with this one, since pack takes every
    // staged file.
    EmptyExchangeFolder(outFolder);
    const ExportChecks options = checks();
    // The counters, read once before the server stages the rows up to them.
    settings_.read();
    // Worked out before the server call so that a row added meanwhile is not skipped: if the
    // counter reads 120 and document 121 arrives during the export, the marker becomes 120 and 121
    // still counts as new next time.
    const QList<QPair<QString, QString>> markers =
        MarkerValues(form_.markers, options, [this](const QString &table) { return settings_.counter(table); });
    if (!stageOnServer(outFolder, options)) {
        ui::ShowMessage(kExportFailed);
        return;
    }
    if (afterServerCall)
        afterServerCall();
    // Leaves the markers unmoved, so the next export of new rows covers the same ones again.
    if (!pack(outFolder, archive))
        return;
    settings_.read();
    // Markers without a row in the settings are passed over, not created.
    for (const auto &[name, value] : markers)
        settings_.stageExisting(name, value);
    settings_.apply();
    if (form_.deletesStaged)
        EmptyExchangeFolder(outFolder);
    ui::ShowMessage(kExportDone);
}

bool ExportFrame::stageOnServer(const QString &outFolder, const ExportChecks &checks)
{
    Tfmyhint hint(u"准备数据"_s, kHintPreparingExport);
    hint.showNow();
    // Taken before the request, so that a package written during the call is not older than this
    // time.
    const QDateTime called = QDateTime::currentDateTime();
    const QString reply = context_.data().call(form_.method, {ExportArgument(form_, checks)});
    // The package must lie in our out folder: a server on another data folder stages elsewhere.
    return reply != reply::kFalse && PackageWritten(outFolder, form_.packageFile, called);
}

// The backup reports through the hint and is declared after it, so it is destroyed first.
bool ExportFrame::pack(const QString &outFolder, const QString &archive)
{
    Tfmyhint hint(form_.packingCaption, kHintArchiving);
    hint.showNow();
    ClientBackupFile backup(hint, context_.login().AccountSetCode);
    if (!archive::BackupReplacing(backup.engine(), StagedFiles(outFolder), archive))
        return false;
    hint.showResult(u"导出完成。"_s);
    return true;
}

} // namespace kalvo::client
