/*
 * Connects the boxes, buttons and grid of one page to the row operations on its table. The texts
 * in the boxes form a LayoutKey; Open seeds the rows of a new key if it can and then loads the
 * model, and a later change of either text closes the model again, so the grid does not show rows
 * of another key. Whether setBox_ exists separates the two kinds of page: it decides which buttons
 * are made, what Enter does and what Clear leaves in the boxes. User actions run through Guarded.
 */
#include "client/print/layout_table_page.h"

#include "client/print/layout_rows_model.h"
#include "client/print/pick_list_delegate.h"
#include "client/shell/failure_handler.h"
#include "platform/db/db_error.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/enter_key.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The captions double as object names, and findChild looks up the paste button by this one.
const QString kOpen = u"打开"_s;
const QString kPaste = u"粘贴"_s;

QComboBox *NameCombo(const QString &objectName, bool editable)
{
    auto *box = new QComboBox;
    box->setObjectName(objectName);
    box->setEditable(editable);
    // Without this, Enter in an editable box would add the typed text to the list; names join it
    // through listName instead.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(16);
    return box;
}

} // namespace

// Keeps references to the connection and the page, so both must outlive the widget. The set-name
// box has to exist before buildBoxes() runs, because that lays out and watches whichever boxes are
// there.
LayoutTablePage::LayoutTablePage(db::Connection &health, const LayoutPage &page, QWidget *parent)
    : QWidget(parent),
      health_(health),
      page_(page),
      nameBox_(NameCombo(u"name"_s, true)),
      grid_(new QTableView),
      rows_(new LayoutRowsModel(health, page, this)),
      delegate_(new PickListDelegate(this)),
      buttons_(new QHBoxLayout)
{
    setObjectName(page.title);
    if (page.hasSetName)
        setBox_ = NameCombo(u"setname"_s, page.fixedSetNames.isEmpty());
    grid_->setObjectName(u"grid"_s);
    grid_->setModel(rows_);
    grid_->setItemDelegate(delegate_);
    grid_->installEventFilter(this);
    // The delegate knows a pick list by column number, so the order of page.columns must match the
    // model's columns.
    for (int i = 0; i < page.columns.size(); ++i)
        if (!page.columns[i].pickList.isEmpty())
            delegate_->setPickList(i, page.columns[i].pickList);
    delegate_->enterPressed = [this] { Guarded([this] { moveOn(); }); };

    const QList<QPair<QString, void (LayoutTablePage::*)()>> actions{
        {page.hasSetName ? kOpen : kOpen + u"(&O)"_s, &LayoutTablePage::Open},
        {u"添加"_s, &LayoutTablePage::Add},
        {u"插入"_s, &LayoutTablePage::Insert},
        {u"删除"_s, &LayoutTablePage::Delete},
        {u"清空"_s, &LayoutTablePage::Clear},
        {u"复制"_s, &LayoutTablePage::Copy},
        {kPaste, &LayoutTablePage::Paste}};
    for (const auto &[caption, action] : actions) {
        // Copy and paste exist only on pages with set names, which is why the lookup of the paste
        // button below can come back null.
        if (!page.hasSetName && (caption == u"复制"_s || caption == kPaste))
            continue;
        // The member pointer is captured by value because the list of actions ends with the
        // constructor.
        connect(button(caption), &QPushButton::clicked, this,
                [this, action] { Guarded([this, action] { (this->*action)(); }); });
    }
    if (QPushButton *paste = findChild<QPushButton *>(kPaste))
        paste->setEnabled(false);
    // Buttons added later through addButton() land behind this stretch, at the far end of the row.
    buttons_->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildBoxes());
    layout->addLayout(buttons_);
    layout->addWidget(grid_, 1);
}

QPushButton *LayoutTablePage::button(const QString &caption)
{
    auto *pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(caption);
    // Inside a dialog an auto-default button would be clicked by Enter, which this page uses for
    // opening and for moving through cells.
    pushButton->setAutoDefault(false);
    buttons_->addWidget(pushButton);
    return pushButton;
}

void LayoutTablePage::addButton(QPushButton *button)
{
    buttons_->addWidget(button);
}

QWidget *LayoutTablePage::buildBoxes()
{
    auto *boxes = new QWidget;
    auto *row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(page_.nameLabel));
    row->addWidget(nameBox_);
    watchEnter(nameBox_);
    if (setBox_) {
        row->addWidget(new QLabel(u"设置名称"_s));
        row->addWidget(setBox_);
        // Filled before watchEnter() connects the signal, so the first selection this causes does
        // not reach closeGrid().
        setBox_->addItems(page_.fixedSetNames);
        watchEnter(setBox_);
    }
    row->addStretch();
    return boxes;
}

// Enter reaches the box, or the line edit of an editable one; a changed text closes the grid.
void LayoutTablePage::watchEnter(QComboBox *box)
{
    box->installEventFilter(this);
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(this);
    // The signal comes for typing as well as for choosing from the list, so even one changed
    // character closes the grid.
    connect(box, &QComboBox::currentTextChanged, this, [this] { closeGrid(); });
}

QStringList LayoutTablePage::listedNames() const
{
    QStringList names;
    for (int i = 0; i < nameBox_->count(); ++i)
        names << nameBox_->itemText(i);
    return names;
}

void LayoutTablePage::fillNames()
{
    nameBox_->clear();
    nameBox_->addItems(DistinctValues(health_, page_.table, page_.nameColumn));
    // Filling an empty combo box selects its first entry, so the selection is taken back here and,
    // for the set names, at the end.
    nameBox_->setCurrentIndex(-1);
    nameBox_->clearEditText();
    if (!setBox_)
        return;
    // A fixed list was filled once in buildBoxes() and only loses its selection; a free one is
    // read anew from the table.
    if (page_.fixedSetNames.isEmpty()) {
        setBox_->clear();
        setBox_->addItems(DistinctValues(health_, page_.table, kSetNameColumn));
        setBox_->clearEditText();
    }
    setBox_->setCurrentIndex(-1);
}

LayoutKey LayoutTablePage::key() const
{
    // Takes the text as it stands, listed or not, which is how a new name gets into a key.
    return {page_, nameBox_->currentText(), setBox_ ? setBox_->currentText() : QString()};
}

bool LayoutTablePage::nameGiven(const QString &message)
{
    if (!nameBox_->currentText().isEmpty())
        return true;
    ui::ShowMessage(message);
    return false;
}

void LayoutTablePage::listName(QComboBox *box, const QString &name)
{
    if (box->findText(name) < 0) {
        // Adding to an empty box selects the new entry and would emit a text change, closing the
        // grid.
        const QSignalBlocker quiet(box);
        box->addItem(name);
    }
}

void LayoutTablePage::closeGrid()
{
    rows_->close();
}

// Only the first missing text is reported, the name before the set name. A failed check also
// closes the grid, so no earlier rows stay on show.
bool LayoutTablePage::boxesGiven()
{
    QString missing;
    if (nameBox_->currentText().isEmpty())
        missing = page_.chooseName;
    else if (setBox_ && setBox_->currentText().isEmpty())
        missing = u"请选择或输入设置名称。"_s;
    if (missing.isEmpty())
        return true;
    ui::ShowMessage(missing);
    closeGrid();
    nameBox_->setFocus();
    return false;
}

void LayoutTablePage::Open()
{
    if (!boxesGiven())
        return;
    const LayoutKey opened = key();
    listName(nameBox_, opened.name);
    if (setBox_ && page_.fixedSetNames.isEmpty())
        listName(setBox_, opened.setname);
    // Seeding happens only while the key has no rows, so opening an existing layout leaves its
    // rows alone. When SeedTable finds no table, the grid opens empty.
    if (!HasRows(health_, opened)) {
        const QString table = SeedTable(health_, opened);
        if (!table.isEmpty())
            SeedRows(health_, opened, table);
    }
    // Comes after seeding so that the model loads the new rows too.
    rows_->open(opened.name, opened.setname);
    grid_->setFocus();
}

void LayoutTablePage::Add()
{
    // Pages with addNeedsRows accept no first row this way. With three rows the new one goes in at
    // index 3, and the last index, again 3, becomes current.
    if (rows_->isOpen() && (!page_.addNeedsRows || rows_->rowCount() > 0)) {
        rows_->insertAt(rows_->rowCount());
        grid_->setCurrentIndex(rows_->index(rows_->rowCount() - 1, 0));
    }
}

void LayoutTablePage::Insert()
{
    if (!rows_->isOpen() || (page_.insertNeedsRows && rows_->rowCount() == 0))
        return;
    // Without a current cell the row is -1, which max turns into 0, so the new row goes to the
    // top.
    const int row = std::max(grid_->currentIndex().row(), 0);
    rows_->insertAt(row);
    grid_->setCurrentIndex(rows_->index(row, 0));
}

void LayoutTablePage::Delete()
{
    const int row = grid_->currentIndex().row();
    // Checked before the question, so the user is not asked when no row is chosen.
    if (row < 0 || rows_->rowCount() == 0)
        return;
    if (ui::AskYesNo(u"数据删除后将不可恢复，是否真的删除？"_s))
        rows_->removeAt(row);
}

void LayoutTablePage::Clear()
{
    if (setBox_ && !nameGiven(page_.enterName))
        return;
    if (!ui::AskYesNo(page_.clearQuestion))
        return;
    // With the set-name box empty the key matches every set of the name, and all of them are
    // deleted.
    ClearRows(health_, key());
    closeGrid();
    // A page without set names drops the cleared name from its list. Free set names empty both
    // boxes, while a page with fixed ones keeps its texts, ready to be opened again.
    if (!setBox_) {
        nameBox_->removeItem(nameBox_->findText(nameBox_->currentText()));
        nameBox_->clearEditText();
    } else if (page_.fixedSetNames.isEmpty()) {
        nameBox_->clearEditText();
        setBox_->clearEditText();
    }
}

void LayoutTablePage::Copy()
{
    if (!nameGiven(page_.enterName))
        return;
    // Held until the next copy, so it can be pasted under several names. An empty set-name box
    // copies every set of the name.
    copy_ = CopyRows(health_, key());
    findChild<QPushButton *>(kPaste)->setEnabled(true);
}

void LayoutTablePage::Paste()
{
    if (!copy_ || !nameGiven(page_.enterName))
        return;
    if (!ui::AskYesNo(u"粘贴后将覆盖以前的设置，是否真的粘贴？"_s))
        return;
    try {
        PasteRows(health_, key(), *copy_);
    } catch (const db::DbError &) {
        ui::ShowMessage(u"操作失败。"_s);
    }
    closeGrid();
}

void LayoutTablePage::SelectContaining()
{
    const QString text = nameBox_->currentText();
    if (text.isEmpty())
        return;
    // MatchContains ignores case and the search starts at the top, so "b" picks "ABC" before "Bcd"
    // if it is listed first. Without a match the typed text stays.
    const int found = nameBox_->findText(text, Qt::MatchContains);
    if (found >= 0)
        nameBox_->setCurrentIndex(found);
}

void LayoutTablePage::postPending()
{
    // A widget with the focus inside the grid is its cell editor: leaving the cell commits it.
    const QWidget *editor = QApplication::focusWidget();
    // A widget does not count as its own ancestor, so focus on the grid itself leaves the current
    // cell alone.
    if (editor && grid_->isAncestorOf(editor))
        grid_->setCurrentIndex(QModelIndex());
}

// Serves Enter from the grid and from the delegate's editor. With two rows of three columns, (0,0)
// goes to (0,1), (0,2) to (1,0), and (1,2) calls Add().
void LayoutTablePage::moveOn()
{
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return;
    if (current.column() + 1 < rows_->columnCount()) {
        grid_->setCurrentIndex(rows_->index(current.row(), current.column() + 1));
    } else if (current.row() + 1 < rows_->rowCount()) {
        grid_->setCurrentIndex(rows_->index(current.row() + 1, 0));
    } else {
        Add();
    }
}

bool LayoutTablePage::eventFilter(QObject *watched, QEvent *event)
{
    if (!widgets::IsEnterPress(*event))
        return QWidget::eventFilter(watched, event);
    if (watched == grid_) {
        Guarded([this] { moveOn(); });
    } else if (watched == nameBox_ || watched == nameBox_->lineEdit()) {
        Guarded([this] { setBox_ ? SelectContaining() : Open(); });
    } else {
        // What remains is the set-name box or its line edit.
        Guarded([this] { Open(); });
    }
    // The key press ends here, so the grid or box does not handle Enter a second time.
    return true;
}

} // namespace kalvo::client
