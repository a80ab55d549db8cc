#pragma once
// The dialog modes without a server: each test builds TFdialog in a mode,
// types into its boxes, presses OK and compares the answers or the refusal.
// The choosers are fake windows that record how they were opened and give
// back the fields a test sets.

#include "client/core/remote_data.h"
#include "client/shell/tfdialog.h"
#include "platform/ui/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kalvo::test {

// A mode, its defaults, what is typed into which box, and the outcome: the
// answers, or the refusal that keeps the dialog open.
struct ModeCase {
    QString mode;
    QStringList defaults;
    // Box name and text; a check box or radio button is set by "true" or "false", a list by its item.
    QList<QPair<QString, QString>> typed;
    QStringList answers;
    QString refusal;
};

class DialogModeFixture : public testing::Test
{
protected:
    std::unique_ptr<client::TFdialog> dialog(const QString &mode, const QStringList &defaults = {});
    static void type(client::TFdialog &dialog, const QString &box, const QString &text);
    // Runs `c` on a new dialog and checks its outcome; answers the dialog.
    std::unique_ptr<client::TFdialog> expect(const ModeCase &c);

    ui::ScriptedPrompter prompter_;
    ui::ScopedPrompter prompts_{prompter_};
    // The registered chooser windows, the calls they got and the fields they give back.
    QStringList registered_;
    QList<client::WindowCall> opened_;
    client::WindowResult chosen_;

private:
    class NoServer : public client::RemoteData
    {
    public:
        QString call(const QString &method, const QStringList &) override;
        db::RowSet open(int, const QString &sql) override;
        qint64 execute(int, const QString &sql) override;
        remote::ApplyResult apply(int, const remote::ApplyRequest &) override;
    };
    NoServer server_;
};

} // namespace kalvo::test
