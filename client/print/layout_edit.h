#pragma once
// A caller's pass over one print layout before a print: the rows are read
// once, found by a column among some groups (letter case ignored), and every
// change is written to `printset` at once. The footer items every caller
// keeps ("操作员", "打印日期", "页号") are brought up to date here.

#include "client/print/print_layout.h"

#include <functional>

namespace kalvo::client {

class LayoutEdit
{
public:
    explicit LayoutEdit(PrintLayoutStore &store);

    const QList<PrintRow> &rows() const { return rows_; }

    // The first row of one of `groups` whose `column` equals `value`, ignoring case.
    PrintRow *find(const QStringList &groups, QString PrintRow::*column, const QString &value);
    PrintRow *find(const QString &group, const QString &caption) { return find({group}, &PrintRow::cfname, caption); }

    // Writes `row` (one of rows()) after `change`.
    void change(PrintRow &row, const std::function<void(PrintRow &)> &change);
    // Appends `row` under the layout's name.
    void append(PrintRow row);
    // Writes every row `pick` picks after `change`.
    void changeIf(const std::function<bool(const PrintRow &)> &pick, const std::function<void(PrintRow &)> &change);
    // Deletes every row `doomed` picks.
    void removeIf(const std::function<bool(const PrintRow &)> &doomed);

private:
    PrintLayoutStore &store_;
    QList<PrintRow> rows_;
};

// Whether `texts` holds `text`, ignoring case.
bool ContainsText(const QStringList &texts, const QString &text);

// A new item row of `group` keyed by its caption: printed, of `ptype`.
PrintRow NewItem(const QString &group, const QString &caption, int ord, const QString &ptype = {});

// Where the footer items go when they are missing.
struct FooterPlaces {
    int operatorOrd = 1;
    int dateOrd = 2;
    int pageOrd = 3;
};

// "操作员" shows `operatorName`; "打印日期" and "页号" are added when missing
// (widths 50, 70, 30).
void KeepFooter(LayoutEdit &edit, const QString &operatorName, const FooterPlaces &places = {});

} // namespace kalvo::client
