/*
 * Opens the two databases in one temporary folder and gives tests direct SQL access to the first,
 * so they can plant rows and read back what the code under test stored.
 */
#include "tests/client/print/layout_fixture.h"

#include "client/core/scratch_database.h"
#include "platform/db/settings_database.h"

using namespace Qt::StringLiterals;

namespace kalvo::test {

// `health_` has to be open before `scratch_`, which is opened with it. The declaration order in
// the class ensures this, with `folder_` ahead of both.
LayoutFixture::LayoutFixture()
    : health_(db::OpenSettingsDatabase(folder_.path())), scratch_(client::OpenScratchDatabase(folder_.path(), *health_))
{}

void LayoutFixture::insert(const QString &table, const ColumnValues &row)
{
    QStringList columns;
    QVariantList values;
    for (const auto &[name, value] : row) {
        columns << name;
        values << value;
    }
    // Table and column names are pasted into the SQL, so they must come from the test itself. The
    // values are bound, one "?" per column.
    health_->execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s),
                                                              QStringList(columns.size(), u"?"_s).join(u", "_s)),
                     values);
}

QStringList LayoutFixture::column(const QString &table, const QString &column, const QString &where,
                                  const QVariantList &values)
{
    QStringList texts;
    for (const db::Row &row :
         health_->query(u"SELECT %1 FROM %2 WHERE %3 ORDER BY id"_s.arg(column, table, where), values))
        texts << row.text(0);
    return texts;
}

} // namespace kalvo::test
