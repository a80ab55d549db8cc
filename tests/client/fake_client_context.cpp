/*
 * Answers a window's calls from tables the test fills, and keeps the methods called, the writes
 * and the refused rights for the test to check afterwards. A reply is looked up by method or SQL
 * text and is empty when none was set; recorded writes change no rows. Windows open through the
 * given registry, and dialogs get callbacks that lead back to it.
 */
#include "tests/client/fake_client_context.h"

#include "client/shell/tfdialog.h"

using namespace Qt::StringLiterals;

namespace kalvo::test {
namespace {

db::Connection LocalDatabase(const QTemporaryDir &folder, const QString &name)
{
    db::ConnectionSettings settings;
    settings.database = folder.filePath(name);
    settings.createIfMissing = true;
    return db::Connection(settings);
}

} // namespace

QString FakeRemoteData::call(const QString &method, const QStringList &)
{
    calls.append(method);
    return replies.value(method);
}

db::RowSet FakeRemoteData::open(int, const QString &sql)
{
    return rowsBySql.value(sql);
}

qint64 FakeRemoteData::execute(int, const QString &sql)
{
    writes.append(sql);
    return 0;
}

remote::ApplyResult FakeRemoteData::apply(int, const remote::ApplyRequest &request)
{
    applied.append(request);
    return {};
}

// folder_ must stay declared before the store and the databases: members are built in that order,
// and these take their paths from it.
FakeClientContext::FakeClientContext(const client::WindowRegistry &windows, QWidget *parent)
    : store_(folder_.filePath(u"client.ini"_s), QSettings::IniFormat),
      settingsDatabase_(LocalDatabase(folder_, u"health.db"_s)),
      scratchDatabase_(LocalDatabase(folder_, u"scratch.db"_s)),
      windows_(windows),
      parent_(parent)
{}

bool FakeClientContext::HasRight(const QString &rightName, bool showRefusal)
{
    const bool held = rights.contains(rightName);
    if (!held && showRefusal)
        refusedRights.append(rightName);
    return held;
}

client::WindowResult FakeClientContext::OpenWindow(const client::WindowCall &call)
{
    // A window without an opener in the registry yields an empty result, not an error.
    const client::WindowOpener *opener = windows_.opener(call.window);
    return opener ? (*opener)(*this, call) : client::WindowResult();
}

client::DialogContext FakeClientContext::dialogContext()
{
    // Both callbacks capture this object, so they must not be called after it is gone.
    return {remote, login_.WorkDate, [this](const client::WindowCall &call) { return OpenWindow(call); },
            [this](const QString &window) { return windows_.hasWindow(window); }};
}

QStringList FakeClientContext::ShowDialog(const QString &mode, const QStringList &defaults)
{
    return client::RunDialog(dialogContext(), mode, defaults, parent_);
}

QString FakeClientContext::SendSms(const QString &, const QString &)
{
    return {};
}

} // namespace kalvo::test
