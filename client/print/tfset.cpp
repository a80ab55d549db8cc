/*
 * Lets the operator tick the fields of one layout part and arrange the ticked ones in a grid, then
 * saves the choice. FormShow works out the part from the public name fields, which must be set
 * before it runs, builds a fresh model and fills list and grid from the same rows. After that the
 * check list drives the grid: a tick or untick, also one made by SelectAll or ClearAll, passes
 * through itemChanged. The snapshot shownAtStart_ serves both the save in OkClick and the question
 * whether closing would lose changes.
 */
#include "client/print/tfset.h"

#include "client/print/chosen_items_model.h"
#include "client/print/pick_list_delegate.h"
#include "client/print/user_fields.h"
#include "client/shell/failure_handler.h"
#include "client/core/help_contexts.h"
#include "platform/db/db_error.h"
#include "platform/help/context_help.h"
#include "platform/ui/prompter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kMasterPart = u"主表"_s;

QStringList DefaultValues(ChoiceKind kind)
{
    QStringList values{u"上一次的值"_s, u"当前日期"_s};
    if (kind == ChoiceKind::Entry)
        values << u"自动编号"_s << u"售价3"_s << u"售价4"_s;
    return values;
}

QWidget *Headed(const QString &heading, QWidget *body)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(heading));
    column->addWidget(body, 1);
    return box;
}

} // namespace

TFset::TFset(db::Connection &health, QWidget *parent)
    : FormDialog(parent),
      health_(health),
      list_(new QListWidget),
      grid_(new QTableView),
      delegate_(new PickListDelegate(this))
{
    setWindowTitle(u"设置"_s);
    help::SetHelpContext(this, kHelpColumnChooser);
    resize(760, 460);
    list_->setObjectName(u"CheckListBox1"_s);
    grid_->setObjectName(u"DBGrid1"_s);
    grid_->setItemDelegate(delegate_);
    grid_->verticalHeader()->hide();
    connect(list_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { Guarded([this, item] { itemChanged(item); }); });

    auto *splitter = new QSplitter;
    splitter->addWidget(Headed(u"[可选项目]："_s, list_));
    splitter->addWidget(Headed(u"[被选项目]："_s, grid_));
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 560});

    auto *buttons = new QHBoxLayout;
    // Adding and removing user-defined fields is not offered.
    for (const QString &caption : {u"添加项目(&I)"_s, u"删除项目(&D)"_s}) {
        QPushButton *hidden = addButton(caption);
        hidden->hide();
        buttons->addWidget(hidden);
    }
    QPushButton *all = addButton(u"全选(&A)"_s);
    QPushButton *none = addButton(u"全清(&E)"_s);
    QPushButton *ok = addButton(u"确定(&O)"_s);
    QPushButton *cancel = addButton(u"取消(&C)"_s);
    connect(all, &QPushButton::clicked, this, [this] { Guarded([this] { SelectAll(); }); });
    connect(none, &QPushButton::clicked, this, [this] { Guarded([this] { ClearAll(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
}

QPushButton *TFset::addButton(const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(caption);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one while the operator works in the list or grid.
    button->setAutoDefault(false);
    return button;
}

// Turns the public fields into the key the rows are read and saved under. With EntryPart "细表" the
// part is "细表字段"; a SetKind other than the query kind counts as an entry layout, and an EntryPart
// other than "主表" as the detail part.
ChoicePart TFset::part() const
{
    if (SetKind == kQueryKind)
        return {ChoiceKind::Query, SetName, QueryPart};
    return {ChoiceKind::Entry, SetName, EntryPart == kMasterPart ? u"主表字段"_s : u"细表字段"_s};
}

void TFset::FormShow()
{
    // The order matters: fillLists appends to the model that setUpGrid creates, and the user
    // fields are brought in before fillLists reads the rows, so that the lists show the layout as
    // that step leaves it.
    const ChoicePart shown = part();
    setUpGrid(shown.kind);
    if (shown.kind == ChoiceKind::Entry) {
        EntryTable = EntryTableOf(health_, SetName, EntryPart == kMasterPart ? u"主表名"_s : u"细表名"_s);
        BringUserFieldsIntoLayout(health_, SetName, shown.setname, EntryTable);
    }
    fillLists(shown);
}

void TFset::setUpGrid(ChoiceKind kind)
{
    // Null on the first showing, where delete does nothing. A later showing starts from an empty
    // model, so chosen rows of the previous part do not linger.
    delete model_;
    model_ = new ChosenItemsModel(kind, this);
    grid_->setModel(model_);
    delegate_->setPickList(model_->columnOf(u"def"_s), DefaultValues(kind));
    if (kind == ChoiceKind::Entry)
        delegate_->setPickList(model_->columnOf(u"beg"_s), {kShownYes, kShownNo});
    for (int i = 0; i < model_->gridColumns().size(); ++i)
        grid_->setColumnWidth(i, model_->gridColumns()[i].width);
}

void TFset::fillLists(const ChoicePart &part)
{
    // Setting the check state emits itemChanged. Without this flag a shown row would be appended
    // by that handler and then again by the loop.
    filling_ = true;
    list_->clear();
    rows_ = ReadPartRows(health_, part);
    for (const PartRow &row : rows_) {
        auto *item = new QListWidgetItem(row.cfname, list_);
        // The row id ties the entry to its PartRow, so itemChanged does not depend on captions
        // being distinct.
        item->setData(Qt::UserRole, row.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.shown ? Qt::Checked : Qt::Unchecked);
        if (row.shown)
            model_->append(row);
    }
    shownAtStart_ = model_->items();
    filling_ = false;
}

bool TFset::holdsUnsavedChanges()
{
    // Before the first FormShow there is no model and so nothing to lose.
    return model_ && model_->items() != shownAtStart_;
}

void TFset::itemChanged(QListWidgetItem *item)
{
    const PartRow *row = FindPartRow(rows_, item->data(Qt::UserRole).toLongLong());
    if (filling_ || !row)
        return;
    // The signal also fires for changes other than a tick, so a row is appended only if the model
    // does not hold it yet.
    if (item->checkState() == Qt::Unchecked)
        model_->remove(row->id);
    else if (!model_->has(row->id))
        model_->append(*row);
}

void TFset::SelectAll()
{
    // Rows already ticked keep their place in the grid, since setting the same state again changes
    // nothing; newly ticked ones are appended in list order.
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(Qt::Checked);
}

void TFset::ClearAll()
{
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(Qt::Unchecked);
}

void TFset::OkClick()
{
    const ChoicePart saved = part();
    ChoiceOutcome outcome;
    try {
        // The save sees both the starting and the present choice. When it reports a missing
        // required item or a duplicate caption, the dialog stays open with the operator's choice
        // intact; other outcomes accept it.
        outcome = SaveChoice(health_, saved, shownAtStart_, model_->items());
    } catch (const db::DbError &) {
        // A query's settings that cannot be saved close unchanged.
        if (saved.kind == ChoiceKind::Entry)
            throw;
        reject();
        return;
    }
    if (outcome.kind == ChoiceOutcome::MissingRequired) {
        ui::ShowMessage(outcome.caption + u"为必选项目，请选中。"_s);
    } else if (outcome.kind == ChoiceOutcome::DuplicateCaption) {
        ui::ShowMessage(u"项目名称不能相同，请修改。"_s);
    } else {
        // Set before accept ends the dialog, and nowhere else here, so it stays false after a
        // cancel or a refused save.
        Changed = true;
        accept();
    }
}

} // namespace kalvo::client
