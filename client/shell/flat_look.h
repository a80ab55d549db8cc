#pragma once
// The flat look of the tool bars, the navigator and the operation guide:
// buttons with a picture drawn in code and their caption, on coloured grounds.

#include "client/shell/pictures.h"

#include <QSize>

class QToolButton;
class QWidget;

namespace kalvo::client {

QToolButton *PictureButton(const QString &name, const QString &caption, Motif motif, const QColor &colour, int iconSize,
                           Qt::ToolButtonStyle style);
// A button with its caption only, of a fixed size when `size` is valid.
QToolButton *TextButton(const QString &name, const QString &caption, QSize size = {});
// Fills `widget`'s ground with `colour`.
void Paint(QWidget *widget, const QColor &colour);

} // namespace kalvo::client
