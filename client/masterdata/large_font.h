#pragma once
// The large font that list, entry and chooser windows use when the account
// set asks for it (AccountSettings::largeFont).

class QTableView;

namespace kalvo::client {

// A list grid in the large font: size 12, rows 22 high.
void ApplyLargeFont(QTableView &grid);

} // namespace kalvo::client
