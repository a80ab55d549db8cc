/*
 * Opens a settings database and its scratch database in a temporary folder and lets tests read,
 * pick out and delete a named layout's rows.
 */
#include "tests/client/print/print_layout_fixture.h"

#include "client/core/scratch_database.h"
#include "platform/db/settings_database.h"

using namespace Qt::StringLiterals;

namespace kalvo::test {

PrintLayoutFixture::PrintLayoutFixture()
    : health_(db::OpenSettingsDatabase(folder_.path())), scratch_(client::OpenScratchDatabase(folder_.path(), *health_))
{}

QList<client::PrintRow> PrintLayoutFixture::rowsOf(const QString &layoutName)
{
    return client::PrintLayoutStore(*health_, layoutName).rows();
}

client::PrintRow PrintLayoutFixture::only(const QList<client::PrintRow> &rows, const QString &group,
                                          const QString &caption)
{
    QList<client::PrintRow> found;
    for (const client::PrintRow &row : rows)
        if (row.setname == group && row.cfname == caption)
            found << row;
    // An EXPECT does not stop the test: with no match the caller goes on with a default row, with
    // several it gets the first.
    EXPECT_EQ(found.size(), 1) << group.toStdString() << " " << caption.toStdString();
    return found.value(0);
}

void PrintLayoutFixture::forget(const QString &layoutName)
{
    health_->execute(u"DELETE FROM printset WHERE pname = ?"_s, {layoutName});
}

} // namespace kalvo::test
