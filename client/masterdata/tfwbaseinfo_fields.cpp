// The run-time behaviour of the record editor's fields: Enter walking from
// field to field (and saving when it wraps round to `ord` 1), the choosers
// of chosen fields and what they copy back, reference boxes, the composed
// goods full name, the cost box and the picture buttons.

#include "client/masterdata/tfwbaseinfo.h"

#include "client/masterdata/full_name.h"
#include "client/masterdata/record_editor_rules.h"
#include "client/core/chooser_doors.h"
#include "client/shell/client_context.h"
#include "client/shell/shown_text.h"
#include "client/core/sql_text.h"
#include "client/shell/window_door.h"
#include "common/wire_number.h"
#include "platform/text/pinyin.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/date_picker_button.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

bool NamesFullName(const LayoutRow &row)
{
    return row.cfname == u"商品全名" || row.cfname == u"服务项目全名";
}

} // namespace

// The pointer leads into controls_ and holds only while that list is unchanged; it is null when no
// field has this order.
const TFwbaseinfo::FieldControls *TFwbaseinfo::controlsOf(int ord) const
{
    for (const FieldControls &control : controls_)
        if (control.row.ord == ord)
            return &control;
    return nullptr;
}

QWidget *TFwbaseinfo::fieldControl(QStringView efname) const
{
    // Compares the whole efname, so a reference row answers only to its full comma-separated text,
    // not to one of its names.
    for (const FieldControls &control : controls_)
        if (control.row.efname.compare(efname, Qt::CaseInsensitive) == 0)
            return control.input;
    return nullptr;
}

QList<QWidget *> TFwbaseinfo::fieldInputs() const
{
    QList<QWidget *> inputs;
    for (const FieldControls &control : controls_)
        inputs << control.input;
    return inputs;
}

// Shows `text` in the field and puts it into the record: the column of a
// typed control, or only the box of a reference field.
void TFwbaseinfo::setFieldText(const FieldControls &control, const QString &text)
{
    // Only the box changes here; a caller that picks a new key for a reference row has to write it
    // into the record itself, as takeChosenRow does.
    if (control.row.wobject == u"edit") {
        if (auto *edit = qobject_cast<QLineEdit *>(control.input))
            edit->setText(text);
        return;
    }
    const QString field = control.input->property("field").toString();
    entry_.record.setText(field, text);
    showField(field, nullptr);
}

void TFwbaseinfo::moveOn(QWidget *from, int steps)
{
    if (from)
        from->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < steps; ++step)
        focusNextChild();
}

// The walk has wrapped round to the first field: save and close.
void TFwbaseinfo::saveAtWrap()
{
    // Reads the focus as it stands now, so this has to run after moveOn; run before it, the test
    // would see the field being left.
    const QWidget *now = focusWidget();
    if (now && now->property("Tag").isValid() && now->property("Tag").toInt() == 1)
        SpeedButton1Click();
}

void TFwbaseinfo::spellName()
{
    // Takes the name from the record, not from the box, and keeps it in spelledName as the name
    // the spelling was made from.
    const QString name = entry_.record.text(u"name");
    entry_.record.setText(u"spelling", text::PinyinInitials(name));
    entry_.spelledName = name;
    showField(u"spelling"_s, nullptr);
}

void TFwbaseinfo::FieldEditKeyDown(QWidget &sender)
{
    const int ord = sender.property("Tag").toInt();
    const FieldControls *control = controlsOf(ord);
    if (inert_ || !control)
        return;
    const LayoutRow &row = control->row;
    // A row without a chooser name is left to ChooseFieldValue. With one, Enter on an empty box
    // opens the chooser, while on a filled box it accepts the text, moves on and may save at the
    // wrap. Date rows go two stops on and do not test for the wrap.
    if (row.xzname.isEmpty()) {
        ChooseFieldValue(ord, &sender);
    } else if (row.isDate()) {
        moveOn(&sender, 2); // past the date picker
    } else if (ShownText(&sender).isEmpty()) {
        ChooseFieldValue(ord, &sender);
    } else {
        moveOn(&sender);
        saveAtWrap();
    }
}

void TFwbaseinfo::FieldChooseClick(QWidget &sender)
{
    if (!inert_)
        ChooseFieldValue(sender.property("Tag").toInt(), &sender);
}

void TFwbaseinfo::ChooseFieldValue(int ord, QWidget *sender)
{
    const FieldControls *found = controlsOf(ord);
    if (!found)
        return;
    const FieldControls control = *found; // a choice may store a new filter into the row
    if (control.row.wkind == u"手填") {
        moveOn(sender ? sender : control.input);
        // Spelled before the wrap test, so that a save started there finds the new spelling in the
        // record.
        if (NamesFullName(control.row))
            spellName();
        saveAtWrap();
    } else if (!control.row.chosen()) {
        return;
    } else if (control.row.xzname.isEmpty()) {
        moveOn(sender ? sender : control.input); // a chosen field without a chooser
    } else if (control.row.xzname.contains(u"类别")) {
        // Tested before the date and record cases, so a chooser name containing 类别 opens the
        // category chooser whatever control the row has.
        chooseCategory(control);
    } else if (control.row.isDate()) {
        takeDate(control);
    } else if (control.row.wobject == u"edit" || control.row.wobject == u"dbedit") {
        chooseRecord(control);
    }
}

void TFwbaseinfo::chooseCategory(const FieldControls &control)
{
    const ClassChooser::Result chosen = Open<ClassChooser>(context_, {control.row.xzname});
    // The focus returns to the field even after a cancelled choice; the text changes only on a
    // selection.
    control.input->setFocus();
    if (chosen.selected)
        setFieldText(control, chosen.path);
}

void TFwbaseinfo::takeDate(const FieldControls &control)
{
    // Without a picker or a valid date the field keeps its text and the focus stays where it is.
    if (!control.picker || !control.picker->date().isValid())
        return;
    control.input->setFocus();
    setFieldText(control, control.picker->date().toString(u"yyyy-MM-dd"_s));
}

void TFwbaseinfo::chooseRecord(const FieldControls &control)
{
    const LayoutRow &row = control.row;
    const RecordChooser::Result chosen =
        Open<RecordChooser>(context_, {.chooseMode = row.xzname, .filter = row.xzparam, .selectorUse = u"查询选择"_s});
    // A cancelled or empty choice ends here, so its filter is not stored either.
    if (!chosen.selected || chosen.rows.isEmpty())
        return;
    // The filter goes to the settings and into both copies of the row held in memory, so the next
    // chooser opened from this editor already starts with it. An empty filter leaves the old one
    // standing.
    if (const QString &filter = chosen.filter; !filter.isEmpty()) {
        WriteChooserFilter(context_.settingsDatabase(), EntryName, row.ord, filter);
        for (FieldControls &kept : controls_)
            if (kept.row.ord == row.ord)
                kept.row.xzparam = filter;
        for (LayoutRow &kept : entry_.rows)
            if (kept.ord == row.ord)
                kept.xzparam = filter;
    }
    takeChosenRow(control, chosen.rows.first());
    // One field on, without a wrap test: a choice that leads back to the first field does not save
    // by itself.
    moveOn(control.input);
}

void TFwbaseinfo::takeChosenRow(const FieldControls &control, const db::Row &chosen)
{
    const LayoutRow &row = control.row;
    // A column the chosen row lacks counts as empty text.
    const auto value = [&chosen](const QString &column) {
        return chosen.has(column) ? chosen.text(column) : QString();
    };
    // The count of comma-separated names tells the kind of row. Three, as in "a,b,c", make a
    // reference: its key goes into the record, its display text only into the box. A single name
    // is a plain column filled from etname. With another count nothing is taken.
    const qsizetype names = row.efname.split(u',').size();
    if (names == 3) {
        entry_.record.setText(row.keyField(), value(row.idField()));
        control.input->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(control.input))
            edit->setText(value(row.displayField()));
    } else if (names == 1) {
        const QString current = entry_.record.text(row.efname);
        entry_.record.setText(row.efname, ChosenFieldText(row.efname, current, value(row.etname)));
        showField(row.efname, nullptr);
        control.input->setFocus();
    }
}

// An emptied reference box drops its key only where the row allows it.
void TFwbaseinfo::ReferenceEditExit(QLineEdit &edit)
{
    // For a row outside keyClearing_ the record keeps its old key although the box is empty.
    const int ord = edit.property("Tag").toInt();
    const FieldControls *control = controlsOf(ord);
    if (control && edit.text().isEmpty() && keyClearing_.contains(ord))
        entry_.record.setText(control->row.keyField(), QString());
}

void TFwbaseinfo::FullNameEnter(QLineEdit &edit)
{
    // Composed anew on each entry, so text typed here earlier is replaced, in the box and in the
    // record alike.
    const QString name = ComposeFullName(EntryName, entry_.record);
    edit.setText(name);
    entry_.record.setText(edit.property("field").toString(), name);
}

// An empty cost box offers the goods' last purchase price.
void TFwbaseinfo::CostPriceEnter(QLineEdit &box)
{
    // A box showing exactly "0" counts as empty; any other text, even "0.00", is kept.
    if (!box.text().isEmpty() && box.text() != u"0")
        return;
    const auto goods = ParseWireInteger(entry_.record.text(u"goodsid"));
    if (!goods)
        return;
    const db::RowSet found =
        context_.data().open(DataSetProvider1, u"select * from goods where id="_s + QString::number(*goods));
    // Unknown goods and a price of zero offer nothing, and the box stays as it was.
    if (found.isEmpty() || found.first().number(u"jhprice") == 0)
        return;
    box.setText(FormatWireNumber(found.first().number(u"jhprice")));
    // Selected, so that typing replaces the offered price at once.
    box.selectAll();
}

void TFwbaseinfo::LoadPictureClick(QWidget &sender)
{
    const FieldControls *control = controlsOf(sender.property("Tag").toInt());
    if (inert_ || !control || control->row.readonly)
        return;
    const QString path = ui::CurrentPrompter().openFileName(u"装入图片"_s, {}, u"All(*.bmp) (*.bmp)"_s);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // The record holds the picture as the Base64 text of the file's bytes, unconverted.
    setFieldText(*control, QString::fromLatin1(file.readAll().toBase64()));
}

void TFwbaseinfo::DeletePictureClick(QWidget &sender)
{
    const FieldControls *control = controlsOf(sender.property("Tag").toInt());
    auto *picture = control ? qobject_cast<QLabel *>(control->input) : nullptr;
    if (inert_ || !picture || control->row.readonly || picture->pixmap().isNull())
        return;
    // Copied before the field is emptied, so the removed picture can still be pasted from the
    // clipboard.
    QApplication::clipboard()->setPixmap(picture->pixmap());
    setFieldText(*control, QString());
}

} // namespace kalvo::client
