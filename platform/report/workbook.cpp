#include "platform/report/workbook.h"

#include "platform/report/output_files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <xlsxwriter.h>

namespace kalvo::report {

void Workbook::setCell(int row, int column, const QString &text)
{
    cells_.insert({row, column}, text);
}

QString Workbook::cell(int row, int column) const
{
    return cells_.value({row, column});
}

bool Workbook::save(const QString &path) const
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    bool written = sheet != nullptr;
    for (auto cell = cells_.cbegin(); written && cell != cells_.cend(); ++cell) {
        const QByteArray text = cell.value().toUtf8();
        written = worksheet_write_string(sheet, lxw_row_t(cell.key().first - 1), lxw_col_t(cell.key().second - 1),
                                         text.constData(), nullptr) == LXW_NO_ERROR;
    }
    return workbook_close(book) == LXW_NO_ERROR && written;
}

bool Workbook::show(const QString &name) const
{
    const QString dir = OutputDir();
    const QString path = ReserveOutputFile(dir.isEmpty() ? QDir::tempPath() : dir, name, QStringLiteral(".xlsx"));
    if (path.isEmpty() || !save(path))
        return false;
    return !dir.isEmpty() || QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace kalvo::report
