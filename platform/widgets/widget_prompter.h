#pragma once
// The prompter of programs with windows: message boxes and file dialogs with
// the system's captions, parented to the active window.

#include "platform/ui/prompter.h"

namespace kalvo::widgets {

class WidgetPrompter : public ui::Prompter
{
public:
    void message(const QString &text, const QString &caption, ui::Icon icon) override;
    ui::Button ask(const QString &text, const QString &caption, ui::Icon icon, const QList<ui::Button> &buttons,
                   ui::Button defaultButton) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString folderName(const QString &caption, const QString &folder) override;
};

} // namespace kalvo::widgets
