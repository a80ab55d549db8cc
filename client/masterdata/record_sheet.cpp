/*
 * Merges the shown fields of a record into a stored print layout. Each field with a control
 * refreshes the top item of its caption or appends a new one, then name-and-value items whose
 * caption is no longer among the fields are removed. The changes go through one `LayoutEdit` over
 * the store.
 */
#include "client/masterdata/record_sheet.h"

#include "client/print/layout_edit.h"
#include "common/document_kinds.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kNameValue = u"名+值"_s;
const QString kNameLines = u"名+多行"_s;

using Input = SheetField::Input;

void KeepItem(LayoutEdit &edit, const SheetField &field)
{
    const bool memo = field.input == Input::Memo;
    const bool valued = field.input != Input::Picture;
    const QString ptype = memo ? kNameLines : kNameValue;
    if (PrintRow *row = edit.find(kGroupTop, field.caption)) {
        // Only the text and the type are written here, so an item already in the layout keeps its
        // place and size. A picture leaves the content as it was.
        edit.change(*row, [&](PrintRow &r) {
            if (valued)
                r.content = field.text;
            r.ptype = ptype;
        });
        return;
    }
    PrintRow added = NewItem(kGroupTop, field.caption, field.ord, ptype);
    if (valued)
        added.content = field.text;
    added.width = 60;
    added.height = memo ? 15 : 0; // the lines print in a block this high
    edit.append(added);
}

} // namespace

QString RecordSheetName(const QString &entryName)
{
    return EntryStem(entryName) + u"资料打印"_s;
}

std::optional<QStringList> PrepareRecordSheet(PrintLayoutStore &store, const QList<SheetField> &fields)
{
    LayoutEdit edit(store);
    std::optional<QStringList> memoLines;
    QStringList captions;
    for (const SheetField &field : fields) {
        // Noted before the skip below, so the item of a field without a control is not taken for a
        // leftover and removed.
        captions << field.caption;
        if (field.input == Input::None)
            continue;
        KeepItem(edit, field);
        if (field.input == Input::Memo)
            memoLines = field.text.split(u'\n');
    }
    edit.removeIf([&captions](const PrintRow &row) {
        return SameText(row.setname, kGroupTop) && row.ptype == kNameValue && !ContainsText(captions, row.cfname);
    });
    return memoLines;
}

} // namespace kalvo::client
