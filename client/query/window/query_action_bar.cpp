/*
 * Fills one panel with the buttons of a query kind, in a plain or a by-class arrangement. Either
 * method empties the panel first, so the window can switch between them in any order.
 */
#include "client/query/window/query_action_bar.h"

#include "client/masterdata/list_view.h"
#include "client/query/window/action_bar_widgets.h"

#include <QToolButton>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLevelButtonWidth = 75;

} // namespace

QueryActionBar::QueryActionBar(QString kind, QueryOperationContext operations)
    : kind_(std::move(kind)), operations_(std::move(operations))
{
    setObjectName(u"Panel2"_s);
    setFixedHeight(32);
}

void QueryActionBar::showPlainButtons()
{
    ClearActionPanel(*this);
    AddActionButtons(*this, ActionBarButtons(kind_, kActionBarTop, kCommonFirstLeft, {}), operations_);
}

void QueryActionBar::showByClassButtons(QueryTab tab)
{
    ClearActionPanel(*this);
    int left = kCommonFirstLeft;
    for (const QString &caption : {kLevelUpCaption, kLevelDownCaption}) {
        QToolButton *level = FlatButton({}, caption);
        level->setParent(this);
        level->setGeometry(left, kActionBarTop, kLevelButtonWidth, kActionButtonHeight);
        // The tab and caption are copied into the handler, because both are gone when the button
        // is clicked later.
        connect(level, &QToolButton::clicked, this, [this, tab, caption] { Q_EMIT levelClicked(tab, caption); });
        level->show();
        left += kLevelButtonWidth;
    }
    // The first position is a constant of its own, not the running `left`, so a wider level button
    // would need both adjusted.
    AddActionButtons(*this, ActionBarButtons(kind_, kActionBarTop, kByClassFirstLeft, kByClassModeWord), operations_);
}

} // namespace kalvo::client
