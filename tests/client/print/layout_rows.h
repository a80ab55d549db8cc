#pragma once
// Print layout rows for the builder's tests, as the print dialog saves them,
// and the items of the pages built from them.

#include "client/print/print_layout.h"
#include "platform/report/report_page.h"

namespace kalvo::test {

inline client::PrintRow LayoutSettingRow(const QString &setname)
{
    client::PrintRow row;
    row.setname = setname;
    return row;
}

inline client::PrintRow PaperRow(const QString &size, double length, double width,
                                 const QString &way = QStringLiteral("纵向"))
{
    client::PrintRow row = LayoutSettingRow(QStringLiteral("打印纸"));
    row.pagesize = size;
    row.height = length;
    row.width = width;
    row.way = way;
    return row;
}

inline client::PrintRow MarginRow(double left, double top, double right, double bottom)
{
    client::PrintRow row = LayoutSettingRow(QStringLiteral("页边距"));
    row.lft = left;
    row.tp = top;
    row.width = right;
    row.height = bottom;
    return row;
}

inline client::PrintRow SwitchRow(const QString &setname)
{
    client::PrintRow row = LayoutSettingRow(setname);
    row.efname = QStringLiteral("true");
    return row;
}

// A spacing row: its value in `tp` (the title spacings and "表格上间距"),
// `lft` ("表格左间距") or `height` (the row heights).
inline client::PrintRow SpacingRow(const QString &setname, double client::PrintRow::*column, double value)
{
    client::PrintRow row = LayoutSettingRow(setname);
    row.*column = value;
    return row;
}

inline client::PrintRow TitleRow(const QString &setname, const QString &text, int size)
{
    client::PrintRow row = LayoutSettingRow(setname);
    row.cfname = text;
    row.fontname = QStringLiteral("宋体");
    row.fontsize = size;
    return row;
}

inline client::PrintRow ColumnRow(const QString &caption, int position, double width)
{
    client::PrintRow row = LayoutSettingRow(QStringLiteral("表格"));
    row.cfname = caption;
    row.idstring = caption;
    row.efname = QStringLiteral("AB%1").arg(position);
    row.ord = position;
    row.width = width;
    row.ifp = QStringLiteral("true");
    return row;
}

inline client::PrintRow ItemRow(const QString &group, const QString &ptype, const QString &caption, double width,
                                const QString &content = {})
{
    client::PrintRow row = LayoutSettingRow(group);
    row.ptype = ptype;
    row.cfname = caption;
    row.idstring = caption;
    row.width = width;
    row.content = content;
    row.ifp = QStringLiteral("true");
    return row;
}

// A4 portrait, margins left 10, top 3, right 10, bottom 10: 190 mm printable.
inline QList<client::PrintRow> A4Layout()
{
    return {PaperRow(QStringLiteral("A4"), 297, 210), MarginRow(10, 3, 10, 10)};
}

// The items of `kind` on `band`, in the order they were placed.
inline QList<report::ReportItem> ItemsOf(const report::Band &band, report::ItemKind kind)
{
    QList<report::ReportItem> items;
    for (const report::ReportItem &item : band.items)
        if (item.kind == kind)
            items.append(item);
    return items;
}

} // namespace kalvo::test
