#pragma once
// The choosers of a condition row (its SelectorKind `xzname`), without
// widgets: which window opens with which fields, and which text the row's
// edit takes from what it gives back. Dates are picked in the window itself.

#include "client/query/readset_rows.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class QueryContext;

struct ChooserCall {
    QString window; // "TFcchoose", "TFworkinfo" or "TFchoose"
    QList<QPair<QString, QString>> fields;
};

bool PicksDate(const ReadsetRow &row);
// The chooser of `row`; `typedText` (what the edit holds) narrows the record
// chooser of the common tab's rows, empty for the custom tab's.
ChooserCall ChooserOf(const ReadsetRow &row, const QString &typedText);
// The edit's new text after the chooser gave back `result`; none when it
// leaves the edit as it is (closed without a choice).
std::optional<QString> ChosenText(const ReadsetRow &row, const QHash<QString, QString> &result);
// The filter the record chooser gave back to be kept in the row's `xzparam`;
// none when there is nothing to keep.
std::optional<QString> ChosenFilter(const ReadsetRow &row, const QHash<QString, QString> &result);
// Keeps a chooser's filter in the row's `xzparam`, so that it reopens there.
void StoreChooserFilter(db::Connection &health, qint64 rowId, const QString &filter);
// Opens the chooser `call` of `row`, keeps the filter it gives back in the
// row, and answers the edit's new text (none: the edit stays as it is).
std::optional<QString> RunChooser(QueryContext &context, ReadsetRow &row, const ChooserCall &call);

} // namespace kalvo::client
