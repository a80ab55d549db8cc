/*
 * Collects cells in memory and writes them to an xlsx file in one go. Setting a cell just records
 * its text and whether it is a figure; save walks the map and lets SheetWriter decide how each one
 * is written. Figures are tried as a number, then as a date, and end up as text when neither fits.
 */
#include "platform/report/workbook.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace kalvo::report {
namespace {

// A double keeps 15 significant digits exactly.
constexpr qsizetype kMostDigits = 15;
const QString kDateFormat = u"yyyy-mm-dd"_s;

// The number format that shows a figure as its text does: grouping when the
// text groups, and its decimals.
QString NumberFormat(const QRegularExpressionMatch &match)
{
    QString format = match.captured(2).contains(u',') ? u"#,##0"_s : u"0"_s;
    // The third capture includes the point, hence the minus 1: "1,234.50" has two decimals and
    // gives "#,##0.00". Without a fraction the result is -1 and nothing is added.
    if (const qsizetype decimals = match.capturedLength(3) - 1; decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return format;
}

class SheetWriter
{
public:
    SheetWriter(lxw_workbook *book, lxw_worksheet *sheet) : book_(book), sheet_(sheet) {}

    bool text(lxw_row_t row, lxw_col_t column, const QString &text)
    {
        return worksheet_write_string(sheet_, row, column, text.toUtf8().constData(), nullptr) == LXW_NO_ERROR;
    }

    bool figure(lxw_row_t row, lxw_col_t column, const QString &text)
    {
        static const QRegularExpression number(u"^(-?)(0|[1-9]\\d{0,2}(?:,\\d{3})+|[1-9]\\d*)(\\.\\d+)?$"_s);
        static const QRegularExpression date(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
        // The pattern turns away leading zeros and misplaced commas, so "007" and "1,23" stay
        // text. Decimals count towards the 15 digits.
        if (const QRegularExpressionMatch match = number.match(text); match.hasMatch() && digits(text) <= kMostDigits) {
            const double value = QString(text).remove(u',').toDouble();
            return worksheet_write_number(sheet_, row, column, value, format(NumberFormat(match))) == LXW_NO_ERROR;
        }
        // The pattern checks the shape and QDate the calendar: "2023-02-30" passes the first,
        // fails the second and is written as text.
        if (const QDate day = QDate::fromString(text, Qt::ISODate); date.match(text).hasMatch() && day.isValid()) {
            lxw_datetime when{day.year(), day.month(), day.day(), 0, 0, 0};
            return worksheet_write_datetime(sheet_, row, column, &when, format(kDateFormat)) == LXW_NO_ERROR;
        }
        return this->text(row, column, text);
    }

private:
    static qsizetype digits(const QString &text)
    {
        return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    }

    lxw_format *format(const QString &numberFormat)
    {
        // One format object is made per number format and reused by later cells. The workbook owns
        // it, so nothing is freed here.
        lxw_format *&made = formats_[numberFormat];
        if (!made) {
            made = workbook_add_format(book_);
            format_set_num_format(made, numberFormat.toUtf8().constData());
        }
        return made;
    }

    lxw_workbook *book_;
    lxw_worksheet *sheet_;
    QHash<QString, lxw_format *> formats_;
};

} // namespace

void Workbook::setCell(int row, int column, const QString &text)
{
    // Inserting at a taken position replaces both the text and the figure flag, so the last call
    // for a cell wins.
    cells_.insert({row, column}, {text, false});
}

void Workbook::setFigure(int row, int column, const QString &text)
{
    cells_.insert({row, column}, {text, true});
}

QString Workbook::cell(int row, int column) const
{
    return cells_.value({row, column}).text;
}

bool Workbook::save(const QString &path) const
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    bool written = sheet != nullptr;
    SheetWriter writer(book, sheet);
    // A null sheet makes `written` false, so the loop doesn't run and the writer isn't used. The
    // first failing cell ends the loop as well.
    for (auto cell = cells_.cbegin(); written && cell != cells_.cend(); ++cell) {
        // Callers count from 1 and libxlsxwriter from 0, so row 1 becomes 0.
        const auto row = lxw_row_t(cell.key().first - 1);
        const auto column = lxw_col_t(cell.key().second - 1);
        written = cell->figure ? writer.figure(row, column, cell->text) : writer.text(row, column, cell->text);
    }
    // Closing comes first in the condition because it writes the file and frees the book, which
    // must happen even after a cell has failed.
    return workbook_close(book) == LXW_NO_ERROR && written;
}

} // namespace kalvo::report
