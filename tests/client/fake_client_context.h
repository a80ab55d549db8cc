#pragma once
// A client around one window, with no server, no data module and no main
// window: the remote data answers each SELECT from a table of rows by its
// SQL text and records every write; the two local databases are empty
// SQLite files of a temporary folder; the rights are the ones granted; a
// window opened goes through the registry given, as the main window's do.

#include "client/shell/client_context.h"
#include "platform/db/connection.h"

#include <QHash>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

namespace kalvo::test {

class FakeRemoteData : public client::RemoteData
{
public:
    QString call(const QString &method, const QStringList &args = {}) override;
    // The rows given for `sql`; none for an SQL text not given.
    db::RowSet open(int provider, const QString &sql) override;
    qint64 execute(int provider, const QString &sql) override;
    remote::ApplyResult apply(int provider, const remote::ApplyRequest &request) override;

    QHash<QString, db::RowSet> rowsBySql;
    QHash<QString, QString> replies; // by method
    QStringList calls;               // methods, in order
    QStringList writes;              // the SQL executed, in order
    QList<remote::ApplyRequest> applied;
};

class FakeClientContext : public client::ClientContext
{
public:
    explicit FakeClientContext(const client::WindowRegistry &windows, QWidget *parent = nullptr);

    client::RemoteData &data() override { return remote; }
    db::Connection &settingsDatabase() override { return settingsDatabase_; }
    db::Connection &scratchDatabase() override { return scratchDatabase_; }
    QString dataFolder() const override { return folder_.path(); }
    client::ClientSettings &settings() override { return settings_; }
    const client::LoginState &login() const override { return login_; }
    void ChangeWorkDate(const QString &workDate) override { login_.WorkDate = workDate; }
    const client::WindowRegistry &windows() const override { return windows_; }
    QWidget *windowParent() override { return parent_; }
    bool HasRight(const QString &rightName, bool showRefusal) override;
    bool SharesServerFolder() override { return true; }
    client::WindowResult OpenWindow(const client::WindowCall &call) override;
    client::DialogContext dialogContext() override;
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override;
    QString SendSms(const QString &numbers, const QString &text) override;

    FakeRemoteData remote;
    QSet<QString> rights;
    QStringList refusedRights; // asked with the refusal shown, and not held

private:
    QTemporaryDir folder_;
    QSettings store_;
    client::ClientSettings settings_{store_};
    db::Connection settingsDatabase_;
    db::Connection scratchDatabase_;
    client::LoginState login_{QStringLiteral("超级用户"), QStringLiteral("2026-12-14")};
    const client::WindowRegistry &windows_;
    QWidget *parent_;
};

} // namespace kalvo::test
