// The record editor's print ("打印(&P)"): the shown record's fields become
// the items above the table of the kind's print layout, and the print
// dialog prints them without a table.

#include "client/masterdata/tfwbaseinfo.h"

#include "client/masterdata/record_sheet.h"
#include "client/print/print_call.h"
#include "client/print/print_layout.h"
#include "client/shell/client_context.h"
#include "client/shell/shown_text.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kalvo::client {
namespace {

SheetField::Input InputOf(const QWidget *input)
{
    if (!input)
        return SheetField::Input::None;
    if (qobject_cast<const QLabel *>(input))
        return SheetField::Input::Picture;
    if (qobject_cast<const QPlainTextEdit *>(input))
        return SheetField::Input::Memo;
    return SheetField::Input::Text;
}

} // namespace

void TFwbaseinfo::SpeedButton3Click()
{
    if (controls_.isEmpty())
        return;
    QList<SheetField> fields;
    for (const LayoutRow &row : std::as_const(entry_.rows)) {
        const FieldControls *control = controlsOf(row.ord);
        const QWidget *input = control ? control->input : nullptr;
        fields.append({row.cfname, row.ord, InputOf(input), ShownText(input)});
    }
    PrintLayoutStore store(context_.settingsDatabase(), RecordSheetName(EntryName));
    const std::optional<QStringList> memoLines = PrepareRecordSheet(store, fields);
    ShowPrintDialog(context_, {store.name(), nullptr, memoLines}, this);
}

} // namespace kalvo::client
