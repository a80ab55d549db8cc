#pragma once
// writeBaseinfo: adds, changes and deletes one master-data record for the
// client's record editor (customers, suppliers, goods, stores, subjects,
// staff, payroll rows, case records and pick lists), for an operator who
// holds the entry's right (master_data_rights.h); any other entry is unknown
// to it.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Arguments `wname`, `dotype`, `key`, `data1`, `ifautonumber`.
QString WriteBaseinfo(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
