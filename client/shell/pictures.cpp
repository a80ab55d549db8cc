/*
 * Paints small pictures with QPainter instead of loading image files. Picture prepares a
 * transparent pixmap and scales the painter, Draw picks the routine for the motif, and each
 * routine works in grid units with shades derived from one colour. Later shapes cover earlier
 * ones, so the order of the calls within a routine matters. The routines set the pens and brushes
 * they need and undo their own transformations, which lets some of them build on others.
 */
#include "client/shell/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace kalvo::client {
namespace {

// Every motif is drawn on a 32 x 32 grid and scaled.
constexpr qreal kGrid = 32;

// The arrow points right at angle 0 and turns about the grid's centre. The transformations reach
// the points in reverse order: centre to origin, rotate, back again. As y grows downwards,
// positive angles turn clockwise: at 35 the tip (30, 16) lands near (27.5, 24).
QPolygonF Arrow(qreal angle)
{
    QPolygonF arrow({{2, 13}, {20, 13}, {20, 7}, {30, 16}, {20, 25}, {20, 19}, {2, 19}});
    QTransform turn;
    turn.translate(16, 16).rotate(angle).translate(-16, -16);
    return turn.map(arrow);
}

void DrawDocument(QPainter &p, const QColor &c)
{
    // The step from (21, 2) to (27, 8) cuts off the upper right corner of the page.
    QPainterPath page;
    page.moveTo(6, 2);
    page.lineTo(21, 2);
    page.lineTo(27, 8);
    page.lineTo(27, 30);
    page.lineTo(6, 30);
    page.closeSubpath();
    p.setPen(QPen(c.darker(140), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(9, 6, 10, 4));
    p.setPen(QPen(c.darker(120), 1.4));
    for (qreal y : {14.0, 18.0, 22.0, 26.0})
        p.drawLine(QPointF(9, y), QPointF(24, y));
}

void DrawWarehouse(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(150), 1.2));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({{2, 14}, {16, 4}, {30, 14}}));
    p.setBrush(c.lighter(150));
    p.drawRect(QRectF(5, 14, 22, 15));
    p.setBrush(c.darker(130));
    p.drawRect(QRectF(12, 19, 8, 10));
}

void DrawPerson(QPainter &p, const QColor &c, qreal dx = 0, qreal scale = 1)
{
    p.save();
    // The shift comes before the scaling, so dx stays in unscaled grid units, while the scaling
    // keeps the grid's centre in place. A point x ends up at dx + 16 + scale * (x - 16).
    p.translate(dx, 0);
    p.translate(16, 16);
    p.scale(scale, scale);
    p.translate(-16, -16);
    p.setPen(QPen(c.darker(150), 1.2));
    p.setBrush(c.lighter(130));
    p.drawEllipse(QRectF(10, 3, 12, 12));
    p.setBrush(c);
    // Chord angles count in sixteenths of a degree. The upper half of an ellipse centred at y = 30
    // forms the shoulders, which end at the grid's lower edge region instead of running past it.
    p.drawChord(QRectF(4, 17, 24, 26), 0, 180 * 16);
    p.restore();
}

void DrawTruck(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(150), 1.2));
    p.setBrush(c);
    p.drawRect(QRectF(2, 8, 18, 14));
    p.setBrush(c.lighter(140));
    p.drawPolygon(QPolygonF({{20, 12}, {26, 12}, {30, 17}, {30, 22}, {20, 22}}));
    p.setBrush(Qt::darkGray);
    // The wheels come last so that they cover the lower edge of the body and the cab.
    p.drawEllipse(QRectF(5, 20, 7, 7));
    p.drawEllipse(QRectF(21, 20, 7, 7));
}

void DrawBox(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    p.setBrush(c.lighter(130));
    // The three faces meet at (16, 16); light top, plain left and dark right make the box look
    // solid, so moving that corner means changing all three polygons.
    p.drawPolygon(QPolygonF({{4, 10}, {16, 4}, {28, 10}, {16, 16}}));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({{4, 10}, {16, 16}, {16, 30}, {4, 24}}));
    p.setBrush(c.darker(120));
    p.drawPolygon(QPolygonF({{28, 10}, {16, 16}, {16, 30}, {28, 24}}));
}

void DrawBook(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 7, 12, 6));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(9, 26), QPointF(26, 26));
}

void DrawCalendar(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 6, 24, 23), 2, 2);
    p.setBrush(c);
    p.drawRect(QRectF(4, 6, 24, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(120));
    // The columns start at 7, 12.5, 18 and 23.5 and the rows at 15, 19.5 and 24, so the last
    // square ends at (26.5, 27), still inside the frame.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(7 + col * 5.5, 15 + row * 4.5, 3, 3));
}

void DrawDisk(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(c.lighter(160));
    p.drawRect(QRectF(8, 18, 16, 10));
}

void DrawGear(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    p.setBrush(c);
    p.save();
    p.translate(16, 16);
    // Eight turns of 45 degrees make a full circle of teeth. Each reaches from radius 14 in to 8,
    // and the disc of radius 9 drawn afterwards hides the inner ends. The painter is restored
    // first because the disc uses grid coordinates again.
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-2.5, -14, 5, 6));
        p.rotate(45);
    }
    p.restore();
    p.drawEllipse(QPointF(16, 16), 9, 9);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
}

void DrawMagnifier(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(140), 4, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first so that the lens ring covers its rounded inner end.
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(c, 3));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(4, 4, 16, 16));
}

void DrawPencil(QPainter &p, const QColor &c)
{
    // The page is a fixed grey, so the given colour shows on the pencil alone.
    DrawDocument(p, QColor(150, 150, 150));
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({{26, 8}, {30, 12}, {16, 26}, {11, 27}, {12, 22}}));
}

void DrawClock(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(150), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(QPen(c.darker(150), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(16, 8));
    p.drawLine(QPointF(16, 16), QPointF(22, 19));
}

void DrawChart(QPainter &p, const QColor &c)
{
    p.setPen(QPen(Qt::darkGray, 1.5));
    p.drawLine(QPointF(3, 29), QPointF(29, 29));
    p.setPen(QPen(c.darker(150), 1));
    const qreal heights[] = {8, 14, 11, 20};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i % 2 ? c : c.lighter(130));
        // With y growing downwards, a bar starts at 28 minus its height: height 20 runs from 8 to
        // 28, just above the base line at 29.
        p.drawRect(QRectF(5 + i * 6, 28 - heights[i], 5, heights[i]));
    }
}

void DrawScales(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(150), 2));
    p.drawLine(QPointF(16, 5), QPointF(16, 27));
    p.drawLine(QPointF(5, 9), QPointF(27, 9));
    p.drawLine(QPointF(10, 28), QPointF(22, 28));
    p.setBrush(c);
    // Starting at 180 degrees and spanning 180 more takes the lower half of the ellipse, which
    // gives a pan with its flat side up at y = 17.
    p.drawChord(QRectF(2, 12, 12, 10), 180 * 16, 180 * 16);
    p.drawChord(QRectF(18, 12, 12, 10), 180 * 16, 180 * 16);
}

void DrawCoins(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(c.lighter(110 + i * 15));
        // Each coin lies 7 units higher than the one before but is 9 high, so it overlaps its
        // predecessor by 2 and the pile reads from bottom to top.
        p.drawEllipse(QRectF(5 + i * 3, 20 - i * 7, 20, 9));
    }
}

void DrawFlag(QPainter &p, const QColor &c)
{
    p.setPen(QPen(Qt::darkGray, 2));
    p.drawLine(QPointF(7, 3), QPointF(7, 30));
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({{8, 4}, {28, 9}, {8, 16}}));
}

void DrawDoor(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    p.setBrush(c.lighter(150));
    p.drawRect(QRectF(6, 3, 16, 26));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({{6, 3}, {16, 7}, {16, 31}, {6, 29}}));
    p.setPen(QPen(c.darker(170), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 16), QPointF(29, 16));
    p.drawLine(QPointF(26, 13), QPointF(29, 16));
    p.drawLine(QPointF(26, 19), QPointF(29, 16));
}

void DrawTag(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({{4, 16}, {14, 4}, {28, 4}, {28, 18}, {16, 29}}));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(22, 10), 2.5, 2.5);
}

void DrawStack(QPainter &p, const QColor &c)
{
    // The sheets are drawn from back to front, shifted by (3, -3), (0, 0) and (-3, 3), so the
    // lower left one ends up on top. Saving and restoring for each sheet keeps the shifts and the
    // scaling from adding up.
    for (int i = 2; i >= 0; --i) {
        p.save();
        p.translate(i * 3 - 3, -i * 3 + 3);
        p.scale(0.85, 0.85);
        DrawDocument(p, c);
        p.restore();
    }
}

void DrawCard(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(2, 7, 28, 19), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(2, 11, 28, 4));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 19, 12, 3));
}

void DrawPhone(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(160), 1.2));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(9, 2, 14, 28), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 6, 10, 16));
    p.drawEllipse(QPointF(16, 26), 1.5, 1.5);
}

void DrawStart(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c.darker(150), 1.2));
    p.setBrush(c);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{12, 9}, {23, 16}, {12, 23}}));
}

// There is no default case: a motif without a case of its own leaves the pixmap transparent, so a
// new enumerator needs a line here.
void Draw(QPainter &p, Motif motif, const QColor &c)
{
    switch (motif) {
    case Motif::Document: return DrawDocument(p, c);
    case Motif::Warehouse: return DrawWarehouse(p, c);
    case Motif::ArrowRight:
    case Motif::ArrowUpRight:
    case Motif::ArrowDownRight: {
        const qreal angle = motif == Motif::ArrowRight ? 0 : motif == Motif::ArrowUpRight ? -35 : 35;
        p.setPen(QPen(c.darker(140), 1));
        p.setBrush(c);
        p.drawPolygon(Arrow(angle));
        return;
    }
    case Motif::Person: return DrawPerson(p, c);
    case Motif::Truck: return DrawTruck(p, c);
    case Motif::Box: return DrawBox(p, c);
    case Motif::Book: return DrawBook(p, c);
    case Motif::Calendar: return DrawCalendar(p, c);
    case Motif::Disk: return DrawDisk(p, c);
    // The darker person at the back is drawn first, centred at x = 22, and the front one at x = 11
    // then partly covers it.
    case Motif::People: DrawPerson(p, c.darker(120), 6, 0.8); return DrawPerson(p, c, -5, 0.85);
    case Motif::Gear: return DrawGear(p, c);
    case Motif::Magnifier: return DrawMagnifier(p, c);
    case Motif::Pencil: return DrawPencil(p, c);
    case Motif::Clock: return DrawClock(p, c);
    case Motif::Chart: return DrawChart(p, c);
    case Motif::Scales: return DrawScales(p, c);
    case Motif::Coins: return DrawCoins(p, c);
    case Motif::Flag: return DrawFlag(p, c);
    case Motif::Door: return DrawDoor(p, c);
    case Motif::Tag: return DrawTag(p, c);
    case Motif::Stack: return DrawStack(p, c);
    case Motif::Card: return DrawCard(p, c);
    case Motif::Phone: return DrawPhone(p, c);
    case Motif::Start: return DrawStart(p, c);
    }
}

} // namespace

QPixmap Picture(Motif motif, int size, const QColor &colour)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it must be filled before the motif is drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // kGrid is a qreal, which keeps the division fractional: size 16 gives 0.5, where whole
    // numbers would give 0.
    painter.scale(size / kGrid, size / kGrid);
    Draw(painter, motif, colour);
    return pixmap;
}

} // namespace kalvo::client
