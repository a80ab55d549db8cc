/*
 * Keeps a print's rows in a scratch table and hands them back as report data. `create` comes
 * first, because `append` and `read` name their fields by the columns it sets. Texts live in the
 * table, while the red marks live in the object as row positions, so both have to be emptied
 * together.
 */
#include "client/print/print_table.h"

#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Names cannot be bound like values, so they are quoted, with inner quotes doubled: a"b becomes
// "a""b".
QString Quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

} // namespace

QStringList PrintColumnNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << u"AB%1"_s.arg(i);
    return names;
}

PrintTable::PrintTable(db::Connection &scratch, QString table) : scratch_(scratch), table_(std::move(table)) {}

PrintTable::~PrintTable()
{
    // An exception must not leave a destructor. A table left behind by a failed drop is removed by
    // the next `create` of that name.
    try {
        drop();
    } catch (...) {
    }
}

void PrintTable::create(const QStringList &columns)
{
    drop();
    // `read` sorts by `rowno` to return the rows in a fixed order.
    QStringList definitions{u"rowno INTEGER PRIMARY KEY"_s};
    for (const QString &column : columns)
        definitions << Quoted(column) + u" TEXT"_s;
    scratch_.executeDirect(u"CREATE TABLE %1 (%2)"_s.arg(Quoted(table_), definitions.join(u", "_s)));
    scratch_.forgetSchema();
    // Set last, so a failed CREATE leaves the column list empty.
    columns_ = columns;
}

void PrintTable::append(const QStringList &values)
{
    // An INSERT with an empty column list is not valid SQL, hence the separate form.
    if (columns_.isEmpty()) {
        scratch_.execute(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(Quoted(table_)));
        return;
    }
    QStringList quoted;
    QVariantList params;
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        quoted << Quoted(columns_[i]);
        params << (i < values.size() ? values[i] : QString());
    }
    const QString marks = QStringList(columns_.size(), u"?"_s).join(u", "_s);
    scratch_.execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(Quoted(table_), quoted.join(u", "_s), marks), params);
}

void PrintTable::markLastRowRed()
{
    // Positions count from 0. Call this straight after `append`, with at least one row present.
    redRows_.insert(rowCount() - 1);
}

void PrintTable::clear()
{
    scratch_.execute(u"DELETE FROM %1"_s.arg(Quoted(table_)));
    redRows_.clear();
}

qsizetype PrintTable::rowCount() const
{
    return scratch_.query(u"SELECT count(*) FROM %1"_s.arg(Quoted(table_))).first().integer(0);
}

report::ReportData PrintTable::read() const
{
    report::ReportData data{columns_, {}, redRows_};
    QStringList quoted;
    for (const QString &column : columns_)
        quoted << Quoted(column);
    const db::RowSet set =
        scratch_.query(u"SELECT %1 FROM %2 ORDER BY rowno"_s.arg(quoted.join(u", "_s), Quoted(table_)));
    for (qsizetype i = 0; i < set.size(); ++i) {
        QStringList values;
        for (qsizetype c = 0; c < columns_.size(); ++c)
            values << set[i].text(c);
        data.rows.append(values);
    }
    return data;
}

void PrintTable::drop()
{
    // The database is asked only when this object holds no columns; that finds a table left from
    // earlier.
    if (columns_.isEmpty() && !scratch_.hasTable(table_))
        return;
    scratch_.executeDirect(u"DROP TABLE IF EXISTS %1"_s.arg(Quoted(table_)));
    scratch_.forgetSchema();
    columns_.clear();
    redRows_.clear();
}

} // namespace kalvo::client
