#pragma once
// makeskd_query: a receipt draft ("收款单", header only) that settles one
// receivable sales document, for the user to complete. Its number is taken
// before its transaction and stays used if the receipt is not written.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`, the id of the receivable document. The receipt's id, or "false".
QString MakeskdQuery(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
