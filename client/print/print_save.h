#pragma once
// Writes the print dialog's settings back into its layout, each save in one
// transaction on "health": the full save before every preview and print, and
// the save of the titles and the item choices before a spreadsheet export.
// Settings rows that a layout lacks are created with their defaults, which
// the dialog then shows. The main title's style is stored as bold or italic
// alone, cleared for a plain font, and kept when both are chosen (the row
// holds one). A failure rolls the save back and throws db::DbError.

#include "client/print/print_layout.h"
#include "client/print/print_settings.h"

namespace kalvo::client {

void SaveLayout(PrintLayoutStore &store, PrintSettings &settings);
void SaveTitlesAndItems(PrintLayoutStore &store, PrintSettings &settings);

} // namespace kalvo::client
