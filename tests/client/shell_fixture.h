#pragma once
// A real server and a client beside it, for the tests of the client shell:
// the client's own data folder, settings and known-servers file in a
// temporary folder, every box answered by a scripted prompter, dialogs by a
// modal driver, and program ends recorded instead of stopping the loop.
// The windows of the other client folders (documents, master data, queries,
// exchange) are fakes that record how they were opened.

#include "client/shell/client_settings.h"
#include "client/shell/program_end.h"
#include "client/core/tdata.h"
#include "client/shell/tfmain.h"
#include "client/shell/window_registry.h"
#include "platform/db/connection.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/client/modal_driver.h"
#include "tests/support/test_server.h"

#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalvo::test {

class ShellFixture : public testing::Test
{
protected:
    explicit ShellFixture(db::Engine engine = db::Engine::SQLite);

    // The account set of the server, opened directly.
    std::unique_ptr<db::Connection> accountSet();
    // An operator with a password, a sales scope and rights (right name → `ifhave`).
    void addOperator(qint64 id, const QString &name, const QString &password, const QString &sell,
                     const QMap<QString, QString> &rights);
    void setAccountSetting(const QString &mkey, const QString &name, const QString &value);
    // Registers a fake window that records each call and gives back `result`.
    void fakeWindow(const QString &window, const client::WindowResult &result = {});
    // The reports of the twelve query kinds computed in code, as registered.
    void fakeComputedQueries();

    std::unique_ptr<client::TFmain> makeMain();
    // Shows the main window and waits until its start-up has ended (logged in, or the end asked for).
    bool startUp(client::TFmain &main);
    // A main window logged in as `user` on the business date `workDate`.
    std::unique_ptr<client::TFmain> loggedIn(const QString &user = QStringLiteral("超级用户"),
                                             const QString &password = kTestPassword,
                                             const QString &workDate = QStringLiteral("2026-12-14"));

    client::ProgramEndCapture programEnd_;
    ui::ScriptedPrompter prompter_;
    ui::ScopedPrompter prompts_{prompter_};
    TestServer server_;
    QTemporaryDir clientFolder_;
    QSettings store_;
    client::ClientSettings settings_{store_};
    client::Tdata data_;
    client::WindowRegistry windows_;
    QList<client::WindowCall> opened_;
    ModalDriver driver_;
};

} // namespace kalvo::test
