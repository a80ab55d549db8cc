#include "tests/client/query/fake_query_window.h"

#include "client/query/readset_rows.h"

namespace kalvo::test {

using namespace Qt::StringLiterals;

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
    return number == 2 ? dataSet2_ : number == 3 ? dataSet3_ : dataSet1_;
}

QHash<QString, QString> FakeQueryWindow::OpenWindow(const QString &window,
                                                    const QList<QPair<QString, QString>> &fields)
{
    calls_ << u"OpenWindow "_s + window;
    openedFields_ << fields;
    return windowResult_;
}

std::optional<QString> FakeQueryWindow::ConditionValue(int tag) const
{
    const auto it = conditions_.constFind(tag);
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
}

} // namespace kalvo::test
