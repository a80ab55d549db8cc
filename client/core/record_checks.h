#pragma once
// Checks of a record's values at the save that the document and master-data
// entry windows share: a date field, a birthday, and the preview of an
// automatic number (common/auto_numbers.h).

#include <QString>

namespace kalvo::client {

class RemoteData;

// A date field at the save: empty when `text` passes (empty, or a real
// "yyyy-mm-dd"; a birthday also a real "mm-dd"), else the message.
QString DateRefusal(const QString &text, bool birthday);

// A number preview: `prefix` + (counter + 1) padded on the left with "0" to at least 6 characters.
QString PreviewNumber(const QString &prefix, qint64 counter);
// The number the server will give a new record of `table` (partners, goods):
// the preview, passing over the numbers a row of the table already holds.
QString PreviewUntakenNumber(RemoteData &server, const QString &table, const QString &prefix, qint64 counter);
// The tip of a number box that shows such a preview: the server numbers on the save.
inline const QString kAutoNumberHint = QStringLiteral("保存时自动编号，无须填写。");

} // namespace kalvo::client
