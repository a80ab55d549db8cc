#pragma once
// The status bar `StatusBar1` of the query and detail windows: one sunken
// panel per total, read back as texts by the prints.

#include "client/query/totals.h"

class QWidget;

namespace kalvo::client {

QWidget *MakeStatusBar();
// The bar's panels; one without a width gets the default width, or the
// whole bar when it is the only one.
void SetStatusPanels(QWidget &bar, const QList<TotalPanel> &panels);
// The panels' texts in order; none while the bar is hidden.
QStringList StatusPanelTexts(const QWidget &bar);

} // namespace kalvo::client
