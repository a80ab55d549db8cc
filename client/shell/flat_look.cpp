/*
 * Builds buttons and coloured grounds from ordinary Qt widget properties. The new buttons have no
 * parent, so the caller has to put them into a layout or otherwise take ownership.
 */
#include "client/shell/flat_look.h"

#include <QToolButton>

namespace kalvo::client {

QToolButton *PictureButton(const QString &name, const QString &caption, Motif motif, const QColor &colour, int iconSize,
                           Qt::ToolButtonStyle style)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    // The picture is requested at twice the icon size, 48 for an icon of 24, which leaves pixels
    // to spare on high-density screens.
    button->setIcon(QIcon(Picture(motif, iconSize * 2, colour)));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolButtonStyle(style);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton *TextButton(const QString &name, const QString &caption, QSize size)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A default QSize is -1 by -1 and therefore invalid, which lets the button take its size from
    // its caption.
    if (size.isValid())
        button->setFixedSize(size);
    return button;
}

void Paint(QWidget *widget, const QColor &colour)
{
    // Without this a child widget does not fill its ground with the Window colour, and its
    // parent's would show through.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace kalvo::client
