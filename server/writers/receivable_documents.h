#pragma once
// The two actions of the receivable documents' list that change documents
// already audited, which nothing else may change: ysqx sets their due date
// (`ysrq`), bjsk marks one as received in full (`skje` := `cjmoney`). Both
// need "应收应付查询权限" and answer "true", "false" or the refusal.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// `pstring`: the due date ("" or "yyyy-mm-dd") | the ids of the documents.
QString Ysqx(Tglasses &session, const QStringList &args);
// `pstring`: the id of an audited document that is not reversed.
QString Bjsk(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
