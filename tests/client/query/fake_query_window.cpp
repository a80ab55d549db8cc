/*
 * Lets query code run in tests without widgets. The engine's overridden steps hand their calls to
 * the window, which logs them or answers from preset values, so a test can check which steps ran
 * and with what arguments. The window must therefore outlive its engine. A small stock data set
 * for an account set is added at the end.
 */
#include "tests/client/query/fake_query_window.h"

#include "client/query/readset_rows.h"
#include "client/query/totals.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"

namespace kalvo::test {

using namespace Qt::StringLiterals;

namespace {

// Has static lifetime, so it outlasts an engine made inside a test.
const client::QueryOperations kNoOperations;

} // namespace

FakeQueryEngine::FakeQueryEngine(FakeQueryWindow &window)
    : QueryEngine(window, window, kNoOperations, {}), fake_(window)
{}

QString FakeQueryEngine::SetupResultColumns(const QString &rname)
{
    return fake_.SetupResultColumns(rname);
}

void FakeQueryEngine::FillResultGrid(const QString &classText)
{
    fake_.FillResultGrid(classText);
}

void FakeQueryEngine::ShowTotals()
{
    fake_.ShowTotals();
}

void FakeQueryEngine::RunCommonQuery(const QString &mode)
{
    fake_.RunCommonQuery(mode);
}

void FakeQueryEngine::RunCustomQuery(const QString &mode)
{
    fake_.RunCustomQuery(mode);
}

void FakeQueryEngine::RunSpecialReport(const QString &mode)
{
    fake_.RunSpecialReport(mode);
}

void FakeQueryEngine::RunCommonTab()
{
    fake_.RunCommonTab();
}

FakeQueryWindow::FakeQueryWindow(client::Tdata &data, client::LoginState login, const QString &kind)
    : data_(data), login_(std::move(login))
{
    state_.QueryKind = kind;
    state_.QueryMode = client::kCommonQueryMode;
    state_.PriceBasis = u"成本均价"_s;
    grid_.setGridColumns(2);
    grid_.setGridRows(17);
}

client::ClientDataSet &FakeQueryWindow::dataSet(int number)
{
    // Any number other than 2 or 3 gives the first data set.
    return number == 2 ? dataSet2_ : number == 3 ? dataSet3_ : dataSet1_;
}

client::GridSelection FakeQueryWindow::selection() const
{
    // Until a test sets a selection, it follows the current row at the time of the call.
    return selection_.value_or(client::GridSelection{0, currentRow_, 0, currentRow_});
}

void FakeQueryWindow::OpenChart(const client::ChartSettings &settings)
{
    calls_ << u"OpenChart "_s + settings.Titles.value(0);
    chart_ = settings;
    // -1 means no source was given, 0 a source without rows. The kept copy then loses its pointer,
    // as the caller's rows may not outlive the call.
    chartedRows_ = settings.ChartSource ? settings.ChartSource->size() : -1;
    chart_.ChartSource = nullptr;
}

void FakeQueryWindow::ShowStatusPanels(const QList<client::TotalPanel> &panels)
{
    // Holds only the latest panels; texts of an earlier call are dropped.
    panelTexts_.clear();
    for (const client::TotalPanel &panel : panels)
        panelTexts_ << panel.text;
}

std::optional<QString> FakeQueryWindow::ConditionValue(int tag) const
{
    const auto it = conditions_.constFind(tag);
    // An unset tag gives nullopt, which differs from a condition set to empty text.
    return it == conditions_.cend() ? std::nullopt : std::optional<QString>(*it);
}

// The select list of the shown result rows, as the window gives it.
QString FakeQueryWindow::SetupResultColumns(const QString &rname)
{
    calls_ << u"SetupResultColumns "_s + rname;
    QStringList select;
    for (const client::ReadsetRow &row : client::ShownReadsetRows(health(), rname, client::kResultRows))
        if (!row.computed())
            select << row.efname;
    return select.join(u',');
}

void FakeQueryWindow::FillResultGrid(const QString &classText)
{
    calls_ << u"FillResultGrid "_s + classText;
    // The call is logged either way; values are gathered only when a test has named a column.
    if (fillColumn_.isEmpty())
        return;
    QStringList values;
    // Local rows take precedence over the first data set. Values "a" and "b" under class text "c"
    // are kept as "c:a,b".
    for (const db::Row &row : state_.LocalRows ? *state_.LocalRows : dataSet1_.rows())
        values << row.text(fillColumn_);
    filled_ << classText + u':' + values.join(u',');
}

void AddStockRows(db::Connection &accountSet)
{
    // Ids are fixed because the stock rows below refer to them. One class lies beneath another, so
    // a query by class can be tried with and without its subclasses.
    accountSet.execute(u"INSERT INTO goods (id, number, name, class) VALUES (1, 'G1', '可乐', '/饮料/汽水'), "
                       u"(2, 'G2', '橙汁', '/饮料'), (3, 'G3', '饼干', '/食品')"_s);
    accountSet.execute(u"INSERT INTO store (id, number, name) VALUES (1, 'S1', '一店'), (2, 'S2', '二店')"_s);
    // Stock is 8 in store 1 and 9 in store 2. Only goods 1 is in both, with 5 + 7 = 12.
    accountSet.execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber) VALUES (1, 1, 1, 5), (2, 1, 2, 3), "
                       u"(3, 2, 1, 7), (4, 2, 3, 2)"_s);
}

} // namespace kalvo::test
