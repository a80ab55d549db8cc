/*
 * Replaces the query window's operations, so that a test can read from a log which ones ran, with
 * what argument and on which row; the need put on chosen names is the one RegisteredForTest
 * denies.
 */
#include "tests/client/query/recording_operations.h"

#include "client/query/query_context.h"
#include "client/query/query_operation_names.h"
#include "client/query/query_view.h"

namespace kalvo::test {

using namespace Qt::StringLiterals;

client::QueryOperations RecordingOperations(QStringList &log, const QStringList &missing, const QStringList &needing)
{
    client::QueryOperations operations;
    for (const QString &name : client::QueryOperationNames()) {
        if (missing.contains(name))
            continue;
        const QStringList needs = needing.contains(name) ? QStringList{u"TFunregistered"_s} : QStringList{};
        // The log is captured by reference, so it must outlive the returned operations.
        operations.install(
            name, {needs, [&log, name](client::QueryContext &, client::QueryView &view, const QString &argument) {
                       const QString call = argument.isEmpty() ? name : name + u' ' + argument;
                       log << call + u" @"_s + QString::number(view.currentRow());
                   }});
    }
    return operations;
}

bool RegisteredForTest(const QString &need)
{
    return need != u"TFunregistered";
}

} // namespace kalvo::test
