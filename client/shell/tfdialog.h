#pragma once
// The client's general-purpose modal dialog. The caller names a mode in
// DialogMode (and gives its Defaults); when shown, the dialog builds the
// controls of that mode, and OK checks the input and returns the results in
// Answers, in the mode's order. Empty Answers mean cancelled; the modes whose
// answers may all be empty set Confirmed instead. A mode that does not exist
// shows an empty dialog whose OK does nothing.
//
// The dialog's help context is its mode (help_contexts.h): F1 opens the
// mode's page, or the page of the window that opened the dialog.
//
// Controls that carry the names of the modes ("combobox1", "edit1",
// "MaskEdit1", "checkbox1" …) are found by name without regard to case. In
// the input boxes Enter moves on to the next box, and in the last one runs
// OK (a memo keeps Enter for its new lines); Esc closes the dialog without
// answers.
//
// A chooser button (see dialog_choosers.h) opens its window through its
// door (chooser_doors.h), and is disabled while that window is not
// registered: the record chooser with the chooser's text as its mode (also
// its caption) and the box's text as a filter, giving back the chosen row's
// name; the category chooser with the kind of category tree, giving back the
// chosen node's category path.

#include "client/shell/dialog_modes.h"
#include "client/shell/window_registry.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace kalvo::client {

class RemoteData;

// What the dialog reads of the running client, and how it opens the
// client's registered windows (its choosers).
struct DialogContext {
    RemoteData &data;
    QString WorkDate;
    // Opens a registered window modally; answers the fields it gives back.
    std::function<WindowResult(const WindowCall &call)> openWindow;
    // Whether a window class is registered.
    std::function<bool(const QString &window)> hasWindow;
};

class TFdialog : public QDialog
{
    Q_OBJECT

public:
    explicit TFdialog(DialogContext context, QWidget *parent = nullptr);
    ~TFdialog() override;

    QString DialogMode;
    QStringList Defaults;
    QStringList Answers;
    bool Confirmed = false;
    int LoginFailures = 0;

    RemoteData &data() const { return context_.data; }
    const QString &WorkDate() const { return context_.WorkDate; }
    // Whether a window class is registered; opening one answers the fields it
    // gave back, none when it is not registered.
    bool hasWindow(const QString &window) const { return context_.hasWindow && context_.hasWindow(window); }
    WindowResult openWindow(const WindowCall &call) const
    {
        return hasWindow(call.window) ? context_.openWindow(call) : WindowResult();
    }

    // Builds the mode's controls (once); the dialog does it as it is first shown.
    void BuildDialog();
    // The handler of OK, and of Enter in the last box.
    void OkClick();

    // The control named `name`, without regard to case; nullptr when there is none.
    QWidget *control(const QString &name) const;
    template <class T>
    T *control(const QString &name) const
    {
        return qobject_cast<T *>(control(name));
    }
    // Adds an input box to the Enter chain, in order: Enter moves on to the
    // next box, and runs OK in the last one and in a box that `confirms`.
    void addInput(QWidget *input, bool confirms = false);

    // Whether the window of chooser `number` can be opened.
    bool CanOpenChooser(int number) const;
    // Opens chooser `number` for the first input box with that Tag and writes
    // the choice into it; a chooser closed without a choice leaves it as it was.
    void OpenChooser(int number);

    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DialogContext context_;
    std::unique_ptr<DialogModeDef> mode_;
    QList<QWidget *> inputs_;
    QList<QWidget *> confirming_;
    bool built_ = false;
    bool closed_ = false;
};

// Shows the dialog in `mode` with `defaults` modally and answers its Answers.
QStringList RunDialog(DialogContext context, const QString &mode, const QStringList &defaults = {},
                      QWidget *parent = nullptr);

} // namespace kalvo::client
