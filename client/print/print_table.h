#pragma once
// A print run's rows in the scratch database: "printtemp" with the text
// columns "AB1", "AB2" … (AB1 the row number), or the label rows with the
// goods columns and `sl`. Texts are kept whole; which rows print in red is
// kept beside them. The table is made anew by create() and dropped when the
// object goes.

#include "platform/report/report_page.h"

#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

inline const QString kPrintTempTable = QStringLiteral("printtemp");
inline const QString kPageTempTable = QStringLiteral("printtemp1");

// "AB1" … "AB" + count.
QStringList PrintColumnNames(int count);

class PrintTable
{
public:
    explicit PrintTable(db::Connection &scratch, QString table = kPrintTempTable);
    ~PrintTable();
    PrintTable(const PrintTable &) = delete;
    PrintTable &operator=(const PrintTable &) = delete;

    const QString &table() const { return table_; }
    const QStringList &columns() const { return columns_; }

    // Makes the table anew with `columns`, all text.
    void create(const QStringList &columns);
    // Appends a row; missing values are empty, values beyond the columns are dropped.
    void append(const QStringList &values);
    // The last row appended prints in red.
    void markLastRowRed();
    void clear();
    qsizetype rowCount() const;
    report::ReportData read() const;

private:
    void drop();

    db::Connection &scratch_;
    QString table_;
    QStringList columns_;
    QSet<qsizetype> redRows_;
};

} // namespace kalvo::client
