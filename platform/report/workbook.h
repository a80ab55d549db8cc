#pragma once
// A spreadsheet written as an xlsx workbook (libxlsxwriter). Captions are
// text cells; figures are written as what they read as: a plain decimal
// ("12", "-4.59", "1,234.50") as a number shown with as many decimals as its
// text has, a date "yyyy-mm-dd" as a date shown the same way, anything else
// (codes with leading zeros, numbers of more than 15 digits) as text.

#include <QMap>
#include <QPair>
#include <QString>

namespace kalvo::report {

inline const QString kNoSpreadsheet = QStringLiteral("请先安装电子表格软件。");

class Workbook
{
public:
    // Rows and columns count from 1.
    void setCell(int row, int column, const QString &text);
    // A value that the spreadsheet should add up or sort as a number or date where it reads as one.
    void setFigure(int row, int column, const QString &text);
    QString cell(int row, int column) const;

    // Writes the workbook to `path`; false when it cannot.
    bool save(const QString &path) const;

private:
    struct Cell {
        QString text;
        bool figure = false;
    };
    QMap<QPair<int, int>, Cell> cells_;
};

} // namespace kalvo::report
