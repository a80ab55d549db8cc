#pragma once
// A spreadsheet of text cells, written as an xlsx workbook and handed to the
// desktop's spreadsheet program (or, with KALVO_OUTPUT_DIR set, left unopened
// in that folder).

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
    QString cell(int row, int column) const;
    const QMap<QPair<int, int>, QString> &cells() const { return cells_; }

    // Writes the workbook to `path`; false when it cannot.
    bool save(const QString &path) const;
    // Saves under a fresh name named after `name` and opens it; false when it
    // cannot be written or opened.
    bool show(const QString &name) const;

private:
    QMap<QPair<int, int>, QString> cells_;
};

} // namespace kalvo::report
