#pragma once
// A prompter for programs without a window: messages go to standard error
// (a headless server's log), their text without the caption a window would
// show; questions are read from standard input when it is a terminal and
// otherwise take their default button; file choices are not possible
// (cancelled).

#include "platform/ui/prompter.h"

namespace kalvo::ui {

class ConsolePrompter : public Prompter
{
public:
    void message(const QString &text, const QString &caption, Icon icon) override;
    Button ask(const QString &text, const QString &caption, Icon icon, const QList<Button> &buttons,
               Button defaultButton) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString folderName(const QString &caption, const QString &folder) override;
};

} // namespace kalvo::ui
