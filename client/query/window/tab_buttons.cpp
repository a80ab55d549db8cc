#include "client/query/window/tab_buttons.h"

#include <QToolButton>

namespace kalvo::client {

QToolButton *TabButton(QWidget *tab, const QString &name, const QString &caption)
{
    auto *tool = new QToolButton(tab);
    tool->setObjectName(name);
    tool->setText(caption);
    tool->setAutoRaise(true);
    tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return tool;
}

} // namespace kalvo::client
