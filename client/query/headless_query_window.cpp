/*
 * Answers the engine from plain members: the object hands itself to its engine as both view and
 * context, so a run reads its conditions and data sets here and leaves its totals in `panels`.
 */
#include "client/query/headless_query_window.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

HeadlessQueryWindow::HeadlessQueryWindow(RemoteData &server, db::Connection &health, db::Connection &scratch,
                                         LoginState login, const QueryOperations &operations, const QString &kind)
    : server_(server),
      health_(health),
      scratch_(scratch),
      login_(std::move(login)),
      engine_(*this, *this, operations, [](const QString &) { return true; })
{
    state_.QueryKind = kind;
    state_.QueryMode = kCommonQueryMode;
    state_.PriceBasis = u"成本均价"_s;
}

ClientDataSet &HeadlessQueryWindow::dataSet(int number)
{
    // Any number but 2 or 3 gives the first data set.
    return number == 2 ? dataSet2_ : number == 3 ? dataSet3_ : dataSet1_;
}

std::optional<QString> HeadlessQueryWindow::ConditionValue(int tag) const
{
    // A missing tag gives none; an entry with empty text still gives a value.
    const auto it = conditions.constFind(tag);
    return it == conditions.cend() ? std::nullopt : std::optional<QString>(*it);
}

QStringList HeadlessQueryWindow::StatusPanelTexts() const
{
    QStringList texts;
    for (const TotalPanel &panel : panels)
        texts << panel.text;
    return texts;
}

} // namespace kalvo::client
