/*
 * Loads the account settings into the controls of a tabbed window and sends the edited values back
 * in one call. ConfigurationControls() supplies the names that link both directions: showValues
 * and typedValues look each control up by object name, and ShowValue and ValueOf convert by widget
 * type. The level grid is handled separately, row by row. Saving collects the values, checks them,
 * and calls the server only if there is no refusal. An event filter makes Enter step through the
 * input fields.
 */
#include "client/masterdata/tfsystemconfig.h"

#include "client/core/account_settings.h"
#include "client/masterdata/system_configuration.h"
#include "client/shell/failure_handler.h"
#include "client/core/remote_data.h"
#include "common/replies.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/enter_key.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPointsColumn = 1;
constexpr int kRateColumn = 2;

// The widget type decides the conversion. Text that is no number becomes 0 in a spin box, and a
// button is checked only for exactly "true".
void ShowValue(QWidget &control, const QString &value)
{
    if (auto *box = qobject_cast<QLineEdit *>(&control))
        box->setText(value);
    else if (auto *spin = qobject_cast<QSpinBox *>(&control))
        spin->setValue(value.toInt());
    else if (auto *check = qobject_cast<QAbstractButton *>(&control))
        check->setChecked(value == reply::kTrue);
}

QString ValueOf(const QWidget &control)
{
    if (auto *box = qobject_cast<const QLineEdit *>(&control))
        return box->text();
    if (auto *spin = qobject_cast<const QSpinBox *>(&control))
        return QString::number(spin->value());
    // What is neither a line edit nor a spin box is cast to a button unchecked, so a new kind of
    // control needs its own branch above.
    return static_cast<const QAbstractButton &>(control).isChecked() ? reply::kTrue : reply::kFalse;
}

QString CellText(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QString();
}

QPushButton *Button(const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(caption);
    // Push buttons in a dialog are auto-default otherwise, and Enter could then press one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// levels_ starts as null and is set by discountPage(), so that page must be built before the grid
// is used.
TFsystemconfig::TFsystemconfig(RemoteData &server, QWidget *parent)
    : FormDialog(parent), server_(server), pages_(new QTabWidget), levels_(nullptr)
{
    setWindowTitle(u"系统配置"_s);
    resize(620, 560);
    pages_->setObjectName(u"PageControl1"_s);
    pages_->addTab(companyPage(), u"本单位信息"_s);
    pages_->addTab(numberingPage(), u"自动编号配置"_s);
    pages_->addTab(startUpPage(), u"启动配置"_s);
    pages_->addTab(printingPage(), u"单据打印配置"_s);
    pages_->addTab(discountPage(), u"打折配置"_s);
    pages_->addTab(queryPage(), u"查询配置"_s);
    pages_->addTab(otherPage(), u"其它配置"_s);

    QPushButton *ok = Button(u"确定(&O)"_s);
    connect(ok, &QPushButton::clicked, this, [this] { Guarded([this] { SpeedButton1Click(); }); });
    QPushButton *cancel = Button(u"取消(&C)"_s);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);
}

void TFsystemconfig::FormShow()
{
    pages_->setCurrentIndex(0);
    findChild<QLineEdit *>(u"Edit1"_s)->setFocus();
    showValues(ReadConfiguration(
        AccountSettings(server_).read(DataSetProvider1, {.columns = u"id, mkey, name, f_value"_s, .inIdOrder = true})));
}

void TFsystemconfig::showValues(const ConfigurationValues &values)
{
    // Each listed name must belong to an existing control, because the result of findChild is
    // dereferenced without a test; typedValues depends on the same rule.
    for (const QString &name : ConfigurationControls())
        ShowValue(*findChild<QWidget *>(name), values.value(name));
    // Qt does not let setChecked(false) clear the checked button of an exclusive pair, so the
    // other choice is made by checking RadioButton2.
    if (values.value(u"RadioButton1"_s) != reply::kTrue)
        findChild<QRadioButton *>(u"RadioButton2"_s)->setChecked(true);
    for (int row = 0; row < values.levels.size(); ++row) {
        levels_->setItem(row, kPointsColumn, new QTableWidgetItem(values.levels[row].points));
        levels_->setItem(row, kRateColumn, new QTableWidgetItem(values.levels[row].rate));
    }
}

ConfigurationValues TFsystemconfig::typedValues() const
{
    ConfigurationValues values;
    for (const QString &name : ConfigurationControls())
        values.set(name, ValueOf(*findChild<QWidget *>(name)));
    // Every grid row is collected, blank ones too; a cell without an item counts as empty text.
    for (int row = 0; row < levels_->rowCount(); ++row)
        values.levels.append({CellText(*levels_, row, kPointsColumn), CellText(*levels_, row, kRateColumn)});
    return values;
}

void TFsystemconfig::SpeedButton1Click()
{
    const ConfigurationValues values = typedValues();
    if (const QString refusal = ConfigurationRefusal(values); !refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    const QString answer = server_.call(u"xtpz"_s, {ConfigurationList(values).toWire()});
    // On a refusal or failure the window stays open and keeps what was typed.
    if (!reply::IsSuccess(answer)) {
        ui::ShowMessage(reply::IsFailure(answer) ? reply::kFailed : answer);
        return;
    }
    accept();
}

bool TFsystemconfig::eventFilter(QObject *watched, QEvent *event)
{
    if (!widgets::IsEnterPress(*event))
        return FormDialog::eventFilter(watched, event);
    if (watched == levels_)
        moveInGrid();
    else {
        // focusNextChild() steps on from the widget that has the focus, so the watched control is
        // given it first.
        static_cast<QWidget *>(watched)->setFocus(Qt::TabFocusReason);
        focusNextChild();
    }
    // Enter is consumed here, even when the grid has no further cell to go to, and does not reach
    // the dialog.
    return true;
}

// From the points to the rate, from the rate to the points of the next row.
void TFsystemconfig::moveInGrid()
{
    // From row 0 the path is (0, 1), (0, 2), (1, 1). At the rate of the last row neither branch
    // applies and the current cell stays.
    const int row = levels_->currentRow(), column = levels_->currentColumn();
    if (column < kRateColumn)
        levels_->setCurrentCell(row, column + 1);
    else if (row + 1 < levels_->rowCount())
        levels_->setCurrentCell(row + 1, kPointsColumn);
}

} // namespace kalvo::client
