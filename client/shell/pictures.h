#pragma once
// The pictures of the main window's tool bars and navigator, drawn in code:
// simple flat motifs on a transparent ground, one colour each.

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
};

QPixmap Picture(Motif motif, int size, const QColor &colour);

} // namespace kalvo::client
