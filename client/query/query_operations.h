#pragma once
// The operations that the query window's buttons and row drills call by name
// ("ShowLedgerDetail", "OpenRowDocument", "SortResult", "RunSpecialReport" …)
// and the code that installs them. An operation names the windows and dialog
// modes it opens; a button whose operation is not installed, or whose windows
// are not registered, is disabled, and a row drill to it does nothing.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace kalvo::client {

class QueryContext;
class QueryView;

struct QueryOperation {
    // Windows by class name, dialog modes as "TFdialog:" + mode.
    QStringList needs;
    // `argument` is the run mode of "RunSpecialReport" ("一般查询", "按类查询"),
    // else empty.
    std::function<void(QueryContext &context, QueryView &view, const QString &argument)> run;
};

// Whether one need (a window, a "TFdialog:" mode, a named feature) is
// registered; the window answers it from the window registry.
using NeedCheck = std::function<bool(const QString &need)>;

class QueryOperations
{
public:
    void install(const QString &name, QueryOperation operation);
    // The installed operation, or null.
    const QueryOperation *find(const QString &name) const;
    // The installed operation when every need of it is registered, else null.
    const QueryOperation *runnable(const QString &name, const NeedCheck &isThere) const;

private:
    QHash<QString, QueryOperation> operations_;
};

} // namespace kalvo::client
