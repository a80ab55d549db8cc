/*
 * Answers the prompter's calls with Qt's modal boxes and file dialogs. message() is ask() with a
 * single OK button; ask() turns ui buttons into Qt's standard ones through the kButtons table,
 * runs the box and maps the pressed one back. Both directions use that table, so a new ui button
 * needs a row there.
 */
#include "platform/widgets/widget_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kalvo::widgets {
namespace {

QMessageBox::Icon BoxIcon(ui::Icon icon)
{
    switch (icon) {
    case ui::Icon::Warning: return QMessageBox::Warning;
    case ui::Icon::Error: return QMessageBox::Critical;
    case ui::Icon::Question: return QMessageBox::Question;
    case ui::Icon::Information: break;
    }
    return QMessageBox::Information;
}

struct ButtonText {
    ui::Button button;
    QMessageBox::StandardButton standard;
    const char16_t *text;
};

constexpr ButtonText kButtons[] = {
    {ui::Button::Ok, QMessageBox::Ok, u"确定"},
    {ui::Button::Cancel, QMessageBox::Cancel, u"取消"},
    {ui::Button::Yes, QMessageBox::Yes, u"是(&Y)"},
    {ui::Button::No, QMessageBox::No, u"否(&N)"},
    {ui::Button::Retry, QMessageBox::Retry, u"重试(&R)"},
    {ui::Button::Abort, QMessageBox::Abort, u"中止(&A)"},
    {ui::Button::Ignore, QMessageBox::Ignore, u"忽略(&I)"},
};

const ButtonText &Describe(ui::Button button)
{
    for (const ButtonText &b : kButtons)
        if (b.button == button)
            return b;
    // A button without a row would be shown as the first one, OK.
    return kButtons[0];
}

} // namespace

void WidgetPrompter::message(const QString &text, const QString &caption, ui::Icon icon)
{
    ask(text, caption, icon, {ui::Button::Ok}, ui::Button::Ok);
}

ui::Button WidgetPrompter::ask(const QString &text, const QString &caption, ui::Icon icon,
                               const QList<ui::Button> &buttons, ui::Button defaultButton)
{
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    for (ui::Button b : buttons) {
        const ButtonText &describe = Describe(b);
        // The standard button brings its role, which decides its place and whether Escape can
        // stand for it; only the text is replaced.
        box.addButton(describe.standard)->setText(QString::fromUtf16(describe.text));
    }
    box.setDefaultButton(Describe(defaultButton).standard);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (ui::Button b : buttons)
        if (Describe(b).standard == chosen)
            return b;
    // Reached, for instance, with an empty list: the box then shows an OK of its own, which is not
    // in buttons.
    return defaultButton;
}

QString WidgetPrompter::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    // A cancelled dialog gives an empty string, here and in the two calls below.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}

QString WidgetPrompter::saveFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter);
}

QString WidgetPrompter::folderName(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
}

} // namespace kalvo::widgets
