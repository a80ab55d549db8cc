/*
 * Runs a computed report from a test the way a user would, with the database engine as the test
 * parameter. Opening logs in and builds the window that the other methods work on, so it has to
 * come first; conditions are then set, the query is run, and the grid and the stored conditions
 * are read back. Conditions are found by caption in the stored rows of the window's kind and
 * written to the window under the row's ord.
 */
#include "tests/client/query/reports/report_window_fixture.h"

#include "client/query/condition_layout.h"
#include "client/query/readset_rows.h"
#include "client/query/reports/special_reports.h"
#include "client/query/result_grid.h"

namespace kalvo::test {

using namespace Qt::StringLiterals;

// GoogleTest constructs the fixture before SetUp runs, so the base gets an engine here, ahead of
// the check in SetUp.
ReportWindowFixture::ReportWindowFixture() : ShellFixture(UsableEngine(GetParam()))
{
    client::InstallSpecialReports(operations_);
}

void ReportWindowFixture::SetUp()
{
    KALVO_REQUIRE_ENGINE(GetParam());
}

void ReportWindowFixture::open(const QString &kind, const QString &workDate)
{
    main_ = loggedIn(u"超级用户"_s, kTestPassword, workDate);
    // Built after the login because it takes the login from main_.
    window_ = std::make_unique<client::HeadlessQueryWindow>(data_, data_.Dbsetdata(), data_.Dbywdata(), main_->login(),
                                                            operations_, kind);
    for (const client::ReadsetRow &row : client::ShownReadsetRows(data_.Dbsetdata(), kind, client::kConditionRows)) {
        const bool box = row.wobject != u"edit"_s;
        // Boxes hold "true" or "false" as text, edits their starting text, which may depend on the
        // work date.
        window_->conditions[row.ord] = box ? (client::ConditionStartsChecked(row) ? u"true"_s : u"false"_s)
                                           : client::ConditionStartText(row, workDate);
    }
}

void ReportWindowFixture::set(const QString &caption, const QString &value)
{
    for (const client::ReadsetRow &row :
         client::ShownReadsetRows(data_.Dbsetdata(), window_->state().QueryKind, client::kConditionRows))
        if (row.cfname == caption)
            return void(window_->conditions[row.ord] = value);
    ADD_FAILURE() << "no condition " << caption.toStdString();
}

QStringList ReportWindowFixture::run()
{
    // Drops messages of earlier runs, so the result holds those of this run alone.
    prompter_.clear();
    window_->engine().RunCommonTab();
    QStringList texts;
    for (const ui::ScriptedPrompter::Shown &shown : prompter_.shown()) {
        EXPECT_EQ(shown.caption, u"提示"_s) << shown.text.toStdString();
        texts << shown.text;
    }
    return texts;
}

QStringList ReportWindowFixture::column(const QString &caption) const
{
    const client::ResultGrid &grid = window_->grid();
    const int index = grid.lastColumnOf(caption);
    EXPECT_GE(index, 0) << caption.toStdString();
    QStringList cells;
    // Row 0 holds the captions. The grid may have more rows than were written, so the first empty
    // row number ends the data.
    for (int row = 1; row < grid.gridRows() && !grid.cell(grid.rowNumberColumn(), row).isEmpty(); ++row)
        cells << grid.cell(index, row);
    return cells;
}

// Reads the rows from the database again, so it sees what the last run stored and not what the
// window holds. An unknown caption gives an empty text, just like an empty condition.
QString ReportWindowFixture::remembered(const QString &caption)
{
    for (const client::ReadsetRow &row :
         client::ShownReadsetRows(data_.Dbsetdata(), window_->state().QueryKind, client::kConditionRows))
        if (row.cfname == caption)
            return row.content;
    return {};
}

} // namespace kalvo::test
