#pragma once
// The pictures of the main window's tool bars and navigator and of the
// operation guide, drawn in code: simple flat motifs on a transparent
// ground, one colour each.

#include <QColor>
#include <QPixmap>

namespace kalvo::client {

enum class Motif {
    Document,   // a page with a coloured band and lines
    Warehouse,  // a store house
    ArrowRight, // flow arrows between buttons
    ArrowUpRight,
    ArrowDownRight,
    Person,    // customers and staff
    Truck,     // suppliers
    Box,       // goods
    Book,      // subjects
    Calendar,  // month-end and year-end
    Disk,      // backup and restore
    People,    // user management
    Gear,      // configuration
    Magnifier, // queries
    Pencil,    // drafts and entry
    Clock,     // history
    Chart,     // sales
    Scales,    // balance sheet
    Coins,     // receivables and payables
    Flag,      // opening balances
    Door,      // exit
    Tag,       // prices
    Stack,     // templates
    Card,      // card lookup
    Phone,     // contact
    Start,     // the start of a flow
};

QPixmap Picture(Motif motif, int size, const QColor &colour);

// The colours of the pictures, by business area, and the light grey ground
// of the navigator's column and of the operation guide.
inline const QColor kPurchaseBlue(70, 120, 200);
inline const QColor kSalesOrange(230, 130, 40);
inline const QColor kStockBrown(170, 120, 60);
inline const QColor kMoneyGold(210, 170, 30);
inline const QColor kSystemTeal(40, 140, 140);
inline const QColor kArrowGreen(90, 160, 110);
inline const QColor kLinkGrey(120, 130, 150);
inline const QColor kExitRed(190, 80, 70);
inline const QColor kColumnGrey(234, 234, 234);

} // namespace kalvo::client
