#pragma once
// What the record editor's print ("打印(&P)") writes: the layout of the kind
// (the entry name less "录入", and "资料打印") gets one "上部" item per shown
// field, keyed by its caption, whose value is refreshed at every print; the
// items of fields that left the entry layout go. Where the items stand and
// the further items are the user's, in the print dialog.

#include <QList>
#include <QStringList>
#include <optional>

namespace kalvo::client {

class PrintLayoutStore;

// A shown field of the entry layout, in stored order, and its control.
struct SheetField {
    enum class Input {
        None,    // no control carries the field's `ord`
        Picture, // gives no value
        Text,    // an edit or a pick list
        Memo,    // prints its lines
    };

    QString caption; // the layout row's `cfname`
    int ord = 0;
    Input input = Input::None;
    QString text;
};

QString RecordSheetName(const QString &entryName);

// Brings the "上部" items up to date and answers the lines of the last memo
// (none without a memo), which the print dialog prints.
std::optional<QStringList> PrepareRecordSheet(PrintLayoutStore &store, const QList<SheetField> &fields);

} // namespace kalvo::client
