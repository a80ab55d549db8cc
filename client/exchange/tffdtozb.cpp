/*
 * Fills the export frame with a branch's choices and ties the export to the store that stands for
 * the branch. The settings row keeps the store's id, while Edit3 shows its name: FormShow looks
 * the name up from the id, and SpeedButton6Click sets both. The name in Edit3 then decides whether
 * the export may start and what file name is proposed.
 */
#include "client/exchange/tffdtozb.h"

#include "client/core/chooser_doors.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/core/sql_text.h"
#include "client/shell/window_door.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kBranchRow = u"本分店标识"_s;

} // namespace

TFfdtozb::TFfdtozb(ClientContext &context, std::unique_ptr<dialup::DialUpService> dialUp, QWidget *parent)
    : ExportFrame(context, FdtozbForm(), std::move(dialUp), parent), Edit3(new QLineEdit)
{
    auto *options = new QGroupBox(u"请选择需要导出的基本信息"_s);
    options->setObjectName(u"GroupBox1"_s);
    auto *grid = new QGridLayout(options);
    grid->addWidget(addCheckBox(u"CheckBox1"_s, u"往来客商"_s), 0, 0);
    grid->addWidget(RadioRow({addRadioButton(u"RadioButton4"_s, u"全部客商"_s, true),
                              addRadioButton(u"RadioButton5"_s, u"新增客商"_s)}),
                    0, 1);
    addCaseRecords(*grid, 1, u"Edit4"_s, u"Edit5"_s);

    auto *label = new QLabel(u"本分店的全名"_s);
    label->setObjectName(u"Label5"_s);
    Edit3->setObjectName(u"Edit3"_s);
    // The name is to come from a store record, through FormShow or SpeedButton6Click, and not from
    // typing.
    Edit3->setReadOnly(true);
    auto *choose = new QToolButton;
    choose->setObjectName(u"SpeedButton6"_s);
    choose->setText(u"…"_s);
    connect(choose, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButton6Click(); }); });
    auto *branch = new QHBoxLayout;
    branch->addWidget(label);
    branch->addWidget(Edit3, 1);
    branch->addWidget(choose);
    layOut(options, addDocumentsBox(u"RadioButton1"_s, u"RadioButton2"_s, u"RadioButton3"_s), branch);
}

void TFfdtozb::FormShow()
{
    ExportFrame::FormShow();
    // Cleared first, so that a name from an earlier show does not remain when the row or the store
    // is gone.
    Edit3->clear();
    // Only a parsed integer goes into the query, not the stored text; a value that does not parse
    // leaves Edit3 empty.
    const std::optional<qint64> store = ParseWireInteger(settings_.value(kBranchRow).value_or(QString()));
    if (!store)
        return;
    const db::RowSet rows =
        context_.data().open(DataSetProvider1, u"select * from store where id="_s + QString::number(*store));
    if (!rows.isEmpty())
        Edit3->setText(rows.first().text(u"name"));
}

void TFfdtozb::SpeedButton6Click()
{
    const RecordChooser::Result chosen =
        Open<RecordChooser>(context_, {.chooseMode = u"分店仓库选择"_s, .caption = u"分店仓库选择"_s});
    // A cancelled or empty choice keeps the former store. Otherwise id and name are taken from the
    // same record, so the stored row and the shown name agree.
    if (chosen.selected && !chosen.rows.isEmpty()) {
        settings_.stage(kBranchRow, chosen.rows.first().text(u"id"));
        Edit3->setText(chosen.rows.first().text(u"name"));
    }
    settings_.apply();
}

bool TFfdtozb::readyToExport()
{
    // Tests the name and not the stored id, so an id whose store no longer exists is refused too.
    if (!Edit3->text().isEmpty())
        return true;
    ui::ShowMessage(kNoBranchName);
    return false;
}

QString TFfdtozb::proposedName() const
{
    // A store named 东店 gives 东店导出的数据.
    return Edit3->text() + u"导出的数据"_s;
}

} // namespace kalvo::client
