// Makes the shipped query definitions (the rows of readset.tsv) at build time:
//   make_readset OUT FILE...
// OUT holds the rows of every FILE in turn. Each file names its own columns;
// OUT has every column that any file names, in the order first named, and a
// row leaves the columns its file lacks empty.

#include "platform/db/tsv_text.h"

#include <QFile>
#include <cstdio>
#include <exception>

using kalvo::db::TsvRows;

namespace {

void Append(TsvRows &out, const TsvRows &in)
{
    QList<qsizetype> place;
    for (const QString &column : in.columns) {
        if (!out.columns.contains(column))
            out.columns << column;
        place << out.columns.indexOf(column);
    }
    for (const QStringList &cells : in.rows) {
        QStringList row(out.columns.size());
        for (qsizetype i = 0; i < cells.size() && i < place.size(); ++i)
            row[place[i]] = cells[i];
        out.rows << row;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: make_readset OUT FILE...\n", stderr);
        return 2;
    }
    TsvRows out;
    try {
        for (int i = 2; i < argc; ++i)
            Append(out, kalvo::db::LoadTsvRows(QString::fromLocal8Bit(argv[i])));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make_readset: %s\n", error.what());
        return 1;
    }
    for (QStringList &row : out.rows)
        row.resize(out.columns.size());
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make_readset: cannot write %s\n", argv[1]);
        return 1;
    }
    file.write(kalvo::db::WriteTsvRows(out).toUtf8());
    return 0;
}
