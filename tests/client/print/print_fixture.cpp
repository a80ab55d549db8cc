/*
 * Doubles and set-up that let print jobs run against real databases without a report engine. The
 * output double notes what it receives in lists, and its scripted fields decide whether a build is
 * refused, a print fails or a PDF counts as written. The fixture opens the settings database
 * first, because the scratch database is opened with it, then puts the layout store and print
 * table on top. Its helpers seed the rows that a test's job reads.
 */
#include "tests/client/print/print_fixture.h"

#include "client/print/print_table.h"
#include "client/core/scratch_database.h"
#include "platform/db/settings_database.h"

using namespace Qt::StringLiterals;

namespace kalvo::test {

client::BuildResult RecordingOutput::build(const client::BuildInput &input)
{
    // Recorded before the refusal is looked at, so `builds` counts refused builds as well.
    builds.append(input);
    if (!refusal.isEmpty())
        return {std::nullopt, refusal, u"提示"_s};
    report::ReportPage page;
    page.data = input.data;
    return {page, {}, {}};
}

void RecordingOutput::preview(const report::ReportPage &page, const QString &)
{
    previewed.append(page);
}

QString RecordingOutput::print(const QList<report::ReportPage> &pages, const QString &)
{
    // A job is recorded only when no error is scripted, so a refused print leaves `printed` as it
    // was.
    if (printError.isEmpty())
        printed.append(pages);
    return printError;
}

bool RecordingOutput::savePdf(const QList<report::ReportPage> &pages, const QString &)
{
    if (pdfWritten)
        pdfs.append(pages);
    return pdfWritten;
}

void RecordingOutput::show(const report::Workbook &book, const QString &)
{
    shown = book;
}

QStringList FirstColumn(const report::ReportPage &page)
{
    QStringList firsts;
    if (page.data)
        for (const QStringList &row : page.data->rows)
            firsts << row.value(0);
    return firsts;
}

PrintFixture::PrintFixture()
    : health_(db::OpenSettingsDatabase(folder_.path())),
      scratch_(client::OpenScratchDatabase(folder_.path(), *health_)),
      store_(*health_, kLayout),
      table_(*scratch_)
{}

qint64 PrintFixture::addItem(const QString &group, const QString &caption, int ord, int width, const QString &ptype)
{
    client::PrintRow row;
    row.setname = group;
    row.cfname = caption;
    row.idstring = caption;
    // Rows of the table group get an empty ptype, whatever the caller passes.
    row.ptype = group == client::kGroupTable ? QString() : ptype;
    row.ifp = ord > 0 ? u"true"_s : u"false"_s;
    row.ord = ord;
    row.width = width;
    return store_.append(row);
}

void PrintFixture::addSetting(client::PrintRow row)
{
    store_.append(row);
}

void PrintFixture::fillTable(const QStringList &firsts, int columns)
{
    table_.create(client::PrintColumnNames(columns));
    for (const QString &first : firsts) {
        QStringList values{first};
        // Later cells name their row and column: "7" with three columns gives "7", "7-2", "7-3".
        for (int c = 2; c <= columns; ++c)
            values << u"%1-%2"_s.arg(first).arg(c);
        table_.append(values);
    }
}

} // namespace kalvo::test
