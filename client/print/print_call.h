#pragma once
// How a window prints through the print dialog "打印设置": it brings its
// layout's rows up to date, fills a PrintTable, and either shows the dialog
// or has it print at once with the stored settings. Both answer whether a
// page was previewed, printed or written (the dialog's `Printed`).

#include <QStringList>
#include <optional>

class QWidget;

namespace kalvo::client {

class PrintTable;
class ClientContext;

struct PrintCall {
    QString layoutName;
    PrintTable *table = nullptr;          // none: the layout prints its header items only
    std::optional<QStringList> memoLines; // the lines of a "名+多行" item
};

bool ShowPrintDialog(ClientContext &context, const PrintCall &call, QWidget *parent);
bool PrintAtOnce(ClientContext &context, const PrintCall &call, QWidget *parent);

} // namespace kalvo::client
