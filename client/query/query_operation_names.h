#pragma once
// Every operation the query window calls by name: from its action buttons,
// its row drill and its run of the kinds computed in code. The code behind
// most of them is installed into `QueryOperations`; "CloseQuery" is the
// window's own and closes it.

#include <QString>
#include <QStringList>

namespace kalvo::client {

inline const QString kCloseQuery = QStringLiteral("CloseQuery");

// In alphabetical order.
const QStringList &QueryOperationNames();
bool IsQueryOperationName(const QString &name);

} // namespace kalvo::client
