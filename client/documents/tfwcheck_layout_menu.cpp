// The entry window's own layout: "设置(&Z)" opens the field settings of the
// header or the lines, and a changed layout rebuilds the window.

#include "client/documents/tfwcheck.h"

#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/core/print_doors.h"
#include "client/shell/window_door.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace kalvo::client {
void TFwcheck::buildLayoutMenu()
{
    layoutMenu_ = new QMenu(this);
    layoutMenu_->setObjectName(u"PopupMenu1"_s);
    QAction *header =
        layoutMenu_->addAction(u"单据主表设置"_s, this, [this] { Guarded([this] { editHeaderLayout(); }); });
    QAction *lines = layoutMenu_->addAction(u"单据细表设置"_s, this, [this] { Guarded([this] { editLineLayout(); }); });
    header->setObjectName(u"N1"_s);
    lines->setObjectName(u"N2"_s);
    // The field settings window comes with the print layouts.
    header->setEnabled(windows_.hasWindow(ColumnSettings::kWindow));
    lines->setEnabled(windows_.hasWindow(ColumnSettings::kWindow));
}

void TFwcheck::showLayoutMenu()
{
    if (context_.HasRight(u"单据录入设置权限"_s, true) && canvas_)
        layoutMenu_->popup(QCursor::pos());
}

void TFwcheck::editHeaderLayout()
{
    editLayout(u"主表"_s);
}

void TFwcheck::editLineLayout()
{
    editLayout(u"细表"_s);
}

void TFwcheck::editLayout(const QString &part)
{
    if (!Open<ColumnSettings>(context_, {.setKind = u"录入"_s, .setName = document_.entryName(), .entryPart = part})
             .changed)
        return;
    rebuild(document_.action());
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
}

} // namespace kalvo::client
