#pragma once
// How the windows of the client plug into its main window. Each window class
// ("TFbaseinfo", "TFquery" …) registers one opener; a command of the menu,
// of a tool button or of the navigator opens a window by its class name with
// the mode fields the command sets. A command whose windows (and dialog
// modes and named features, such as "TFquery:" + a computed query kind) are
// not registered is shown disabled. Commands that do more than
// open a window in a mode register under their item's name; the automatic
// backup on closing registers once.

#include "client/core/rights.h"
#include "client/core/window_call.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <functional>

namespace kalvo::client {

class ClientContext;
class TFmain;

// Opens a window of the client `context` modally, parented to its window parent.
using WindowOpener = std::function<WindowResult(ClientContext &context, const WindowCall &call)>;

struct CommandContext {
    TFmain &main;
    QString caption; // of the item clicked, at the time of the click
};

// One command: its right (checked before it runs) and what it needs.
struct Command {
    RightSpec right;
    // The windows it opens by class name, dialog modes as "TFdialog:" + mode,
    // and the named features of a window it relies on.
    QStringList needs;
    std::function<void(CommandContext &context)> run;
};

inline const QString kDialogNeed = QStringLiteral("TFdialog:");

// Backs the account set up when the operator asks for it on closing; until
// one is registered, closing asks nothing.
using ClosingBackup = std::function<void(TFmain &main)>;

class WindowRegistry
{
public:
    void addWindow(const QString &window, WindowOpener opener);
    void addCommand(const QString &item, Command command);
    // A feature that a window offers once the code behind it is there.
    void addFeature(const QString &feature) { features_.insert(feature); }
    void setClosingBackup(ClosingBackup backup) { closingBackup_ = std::move(backup); }

    bool hasWindow(const QString &window) const { return windows_.contains(window); }
    QStringList windowNames() const { return windows_.keys(); }
    bool hasFeature(const QString &feature) const { return features_.contains(feature); }
    const WindowOpener *opener(const QString &window) const;
    const Command *command(const QString &item) const;
    const ClosingBackup &closingBackup() const { return closingBackup_; }
    // Whether one need (a window, "TFdialog:" + a mode, a feature) is there.
    bool provides(const QString &need) const;
    // Whether every window and dialog mode `command` needs is there.
    bool canRun(const Command &command) const;

private:
    QHash<QString, WindowOpener> windows_;
    QHash<QString, Command> commands_;
    QSet<QString> features_;
    ClosingBackup closingBackup_;
};

} // namespace kalvo::client
