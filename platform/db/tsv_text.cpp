/*
 * Converts between tab-separated text and rows of cells. Parsing splits on real line feeds and
 * tabs first and unescapes each cell afterwards, so an escaped tab or line feed stays inside its
 * cell. The first line that is neither blank nor a comment gives the columns, whose names are
 * taken without unescaping.
 */
#include "platform/db/tsv_text.h"

#include "platform/db/db_error.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

QString Unescape(const QString &cell)
{
    if (!cell.contains(u'\\'))
        return cell;
    QString out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        // A lone backslash at the end of the cell has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == cell.size()) {
            out += c;
            continue;
        }
        const QChar next = cell.at(++i);
        // An unknown escape yields the character itself, which also turns a doubled backslash into
        // one.
        out += next == u't' ? QChar(u'\t') : next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
    }
    return out;
}

QString Escape(const QString &cell)
{
    QString out;
    out.reserve(cell.size());
    for (const QChar c : cell) {
        if (c == u'\\')
            out += u"\\\\"_s;
        else if (c == u'\t')
            out += u"\\t"_s;
        else if (c == u'\n')
            out += u"\\n"_s;
        else if (c == u'\r')
            out += u"\\r"_s;
        else
            out += c;
    }
    return out;
}

} // namespace

TsvRows ParseTsvRows(const QString &text)
{
    TsvRows result;
    bool header = true;
    for (QString line : text.split(u'\n')) {
        // Accepts CRLF line ends; a carriage return belonging to a cell is written as \r and is
        // not touched here.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u'#') || (line.isEmpty() && header))
            continue;
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(u'\t');
        if (header) {
            result.columns = cells;
            header = false;
            continue;
        }
        if (cells.size() > result.columns.size())
            throw DbError(ErrorKind::Statement, u"row has more cells than columns: %1"_s.arg(line));
        QStringList row;
        // Short rows are padded to the header's width: with columns a, b and c, a line holding
        // only x gives x, null, null. An empty cell becomes null too, which InsertTsvRows stores
        // as NULL.
        for (qsizetype i = 0; i < result.columns.size(); ++i)
            row << (i < cells.size() && !cells[i].isEmpty() ? Unescape(cells[i]) : QString());
        result.rows << row;
    }
    return result;
}

TsvRows LoadTsvRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(ErrorKind::Missing, u"rows not found: %1"_s.arg(path));
    return ParseTsvRows(QString::fromUtf8(file.readAll()));
}

QString WriteTsvRows(const TsvRows &rows)
{
    QString out = rows.columns.join(u'\t') + u'\n';
    for (const QStringList &row : rows.rows) {
        QStringList cells;
        for (const QString &cell : row)
            cells << Escape(cell);
        out += cells.join(u'\t') + u'\n';
    }
    return out;
}

} // namespace kalvo::db
