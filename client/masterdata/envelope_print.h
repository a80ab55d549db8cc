#pragma once
// The envelope to a partner of a master-data list: the "上部" items of its
// layout take the postcode digit by digit, the address, the addressee and
// the telephone from the partner's row, and the sender from the account
// set's "本单位信息" rows. Each item prints its value alone ("数据值"); an
// item missing from the layout is added, printed.

#include <QHash>
#include <QString>

namespace kalvo::client {

class PrintLayoutStore;

// "零售客户信封打印", "批发客户信封打印", "供货商信封打印".
QString EnvelopeLayoutName(const QString &kind);

struct Envelope {
    QHash<QString, QString> fields;  // the partner's shown cells by column title
    QHash<QString, QString> company; // the "本单位信息" rows, `name` → `f_value`
};

// Writes the envelope's items. Answers the refusal when the list does not
// show "邮编", "通信地址" or "全名"; the items written before it stay. A
// company row that is missing leaves its item as it is.
QString PrepareEnvelope(PrintLayoutStore &store, const Envelope &envelope);

} // namespace kalvo::client
