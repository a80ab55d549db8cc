#pragma once
// The modes of the run-time dialog TFdialog. A mode builds its controls when
// the dialog is shown, checks and answers on OK, and may write on closing.
// Every family of modes is built in: the session's, goods, terms, search,
// sort, lens and SMS modes.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kalvo::client {

class TFdialog;

class DialogModeDef
{
public:
    virtual ~DialogModeDef() = default;
    virtual void build(TFdialog &dialog) = 0;
    // Checks the input; fills the answers and closes the dialog when it passes.
    virtual void ok(TFdialog &dialog) = 0;
    // Runs whenever the dialog closes, however it is closed.
    virtual void close(TFdialog &) {}
};

using DialogModeFactory = std::function<std::unique_ptr<DialogModeDef>()>;

// The factory of a mode class.
template <class Mode>
DialogModeFactory ModeFactory()
{
    return [] { return std::make_unique<Mode>(); };
}

bool HasDialogMode(const QString &mode);
// The names of every mode.
QStringList DialogModeNames();
// A new instance of `mode`, or nullptr for a mode that does not exist.
std::unique_ptr<DialogModeDef> MakeDialogMode(const QString &mode);

} // namespace kalvo::client
