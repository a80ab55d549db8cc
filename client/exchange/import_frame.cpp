/*
 * Builds the import window that both directions share and passes its import button on to
 * ImportArchive. What differs between them comes from the ImportKind, which is held by reference
 * and must outlive the window; the two functions that supply it return static objects. The dial-up
 * panel and the window work on the same status line, Label2.
 */
#include "client/exchange/import_frame.h"

#include "client/exchange/dial_up_notes.h"
#include "client/exchange/dial_up_panel.h"
#include "client/shell/failure_handler.h"
#include "client/shell/flat_look.h"
#include "client/core/help_contexts.h"
#include "platform/help/context_help.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

// By the time the body runs, the parameter `dialUp` has been moved from and is null, so the panel
// must be given `*dialUp_`. Label2 starts without a parent and gets the window as its owner when
// the layout takes it.
ImportFrame::ImportFrame(ClientContext &context, const ImportKind &kind, std::unique_ptr<dialup::DialUpService> dialUp,
                         QWidget *parent)
    : FormDialog(parent), Label2(new QLabel), context_(context), kind_(kind), dialUp_(std::move(dialUp))
{
    // The object name is the class name without its first letter: "TFgetfddata" becomes
    // "Fgetfddata".
    setObjectName(kind.window.mid(1));
    setWindowTitle(kind.caption);
    help::SetHelpContext(this, kHelpExchange);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(522, 121);

    Label2->setObjectName(u"Label2"_s);
    Label2->setStyleSheet(u"color: blue"_s);
    Label2->setWordWrap(true);

    QToolButton *import = TextButton(u"SpeedButton4"_s, u"导入数据(&I)"_s, QSize(90, 24));
    connect(import, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButton4Click(); }); });
    QToolButton *quit = TextButton(u"SpeedButton5"_s, u"退出(&Q)"_s, QSize(90, 24));
    connect(quit, &QToolButton::clicked, this, &QDialog::reject);
    QToolButton *helpButton = TextButton(u"SpeedButton6"_s, u"帮助(&H)"_s, QSize(90, 24));
    // A hidden widget takes no room in the row, so the two visible buttons stay at the right edge.
    helpButton->hide();
    help::ShowHelpOnClick(helpButton);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(import);
    buttons->addWidget(quit);
    buttons->addWidget(helpButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new DialUpPanel(*dialUp_, *Label2, DialUpNotesOf(kind.window).connected));
    layout->addWidget(Label2);
    layout->addLayout(buttons);
}

void ImportFrame::FormShow()
{
    Label2->setText(DialUpNotesOf(kind_.window).opening);
    // Draws the note at once instead of waiting for the event loop.
    repaint();
}

void ImportFrame::SpeedButton4Click()
{
    ImportArchive(context_, *this, kind_);
}

} // namespace kalvo::client
