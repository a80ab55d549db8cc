#pragma once
// Every message box, question and file dialog of the programs goes through the
// current Prompter, so that tests can answer them and programs without a
// window (kalvo-cli, the headless server) can print them instead.
// Captions and texts are the system's own ("提示", "确认").

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::ui {

inline const QString kCaptionInfo = QStringLiteral("提示");
inline const QString kCaptionConfirm = QStringLiteral("确认");

enum class Icon { Information, Warning, Error, Question };
enum class Button { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual void message(const QString &text, const QString &caption, Icon icon) = 0;
    // Asks with the given buttons; answers the button chosen.
    virtual Button ask(const QString &text, const QString &caption, Icon icon, const QList<Button> &buttons,
                       Button defaultButton) = 0;
    // File and folder choices; an empty text means cancelled.
    virtual QString openFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString folderName(const QString &caption, const QString &folder) = 0;
};

// The prompter in use. Until one is installed, a ConsolePrompter serves.
Prompter &CurrentPrompter();
// Installs `prompter` (not owned) and answers the previous one; nullptr restores the console.
Prompter *InstallPrompter(Prompter *prompter);

void ShowMessage(const QString &text, const QString &caption = kCaptionInfo, Icon icon = Icon::Information);
// A question with Yes and No; true for Yes.
bool AskYesNo(const QString &text, const QString &caption = kCaptionConfirm);

// Installs a prompter for the lifetime of the guard.
class ScopedPrompter
{
public:
    explicit ScopedPrompter(Prompter &prompter) : previous_(InstallPrompter(&prompter)) {}
    ~ScopedPrompter() { InstallPrompter(previous_); }
    ScopedPrompter(const ScopedPrompter &) = delete;
    ScopedPrompter &operator=(const ScopedPrompter &) = delete;

private:
    Prompter *previous_;
};

} // namespace kalvo::ui
